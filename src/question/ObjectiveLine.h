#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace data::objectives {
struct Objective;
}

// The line that follows a question's explanation wherever the answer is shown (show answer,
// wrong answers, drill): "Objective 3.2: <title>", read from the bank's own objectives
// table, in a label of its own below the explanation, so the explanation's text stays as
// the answer key holds it.
namespace question {

QString objectiveLine(const data::objectives::Objective& objective);

// Shows the objective line of a question of `exam` (0: the pool) in `label`; hides the label
// for a question without an objective. The line is an aid: a bank without the objective
// tables, or one that cannot be read now, hides it rather than stopping the window, whose
// own views report a damaged bank.
void showObjective(QLabel& label, int exam, qlonglong id);

// Makes the label the windows use: named "lblObjective", wrapping, hidden until a question
// with an objective is shown.
QLabel* objectiveLabel(QWidget* parent);

} // namespace question
