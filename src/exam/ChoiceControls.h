#pragma once

#include <QObject>
#include <QString>

#include <array>

class QCheckBox;
class QRadioButton;

namespace exam {

// The four choices of a question window: check boxes bound to the marks, and option
// buttons shown in their place for a single-answer question. Clicking option k ticks
// check box k and clears the other three, so the marks always live in the check boxes.
class ChoiceControls final : public QObject {
    Q_OBJECT
public:
    ChoiceControls(const std::array<QCheckBox*, 4>& checks,
                   const std::array<QRadioButton*, 4>& options, QObject* parent = nullptr);

    // Shows option buttons set from the marks when questionType is exactly
    // "single_answer" (letter case and blanks count), check boxes otherwise.
    void ArrangeChoiceControls(const QString& questionType);

    // Option k (1 to 4) clicked: mark k set, the others cleared.
    void optionClicked(int k);

    bool showsOptions() const { return showsOptions_; }

private:
    std::array<QCheckBox*, 4> checks_;
    std::array<QRadioButton*, 4> options_;
    bool showsOptions_ = false;
};

} // namespace exam
