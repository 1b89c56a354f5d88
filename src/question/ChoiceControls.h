#pragma once

#include <QObject>
#include <QString>

#include <array>

class QCheckBox;
class QRadioButton;

namespace question {

// The four choices of a question window: check boxes bound to the marks, and option
// buttons shown in their place for a single-answer question. In the exam window clicking
// option k ticks check box k and clears the other three, so the marks always live in the
// check boxes. In a review window the option buttons only show the key: they form one
// group and have no action of their own.
class ChoiceControls final : public QObject {
    Q_OBJECT
public:
    enum class Options {
        MarkChoice, // selecting option k marks choice k alone (exam window)
        ShowOnly    // the option buttons never touch the marks (review windows)
    };

    ChoiceControls(const std::array<QCheckBox*, 4>& checks,
                   const std::array<QRadioButton*, 4>& options, QObject* parent = nullptr,
                   Options role = Options::MarkChoice);

    // Shows option buttons set from the marks when questionType is exactly
    // "single_answer" (letter case and blanks count), check boxes otherwise. Options 1 to
    // 4 are selected in turn where the mark is not clear (ticked or greyed); selecting one
    // clears the others, so with several marks shown only, the highest-numbered remains.
    void ArrangeChoiceControls(const QString& questionType);

    // Option k (1 to 4) clicked: only option k selected and, when the options mark the
    // choice, mark k set and the others cleared.
    void optionClicked(int k);

    bool showsOptions() const { return showsOptions_; }

private:
    std::array<QCheckBox*, 4> checks_;
    std::array<QRadioButton*, 4> options_;
    Options role_;
    bool showsOptions_ = false;
};

} // namespace question
