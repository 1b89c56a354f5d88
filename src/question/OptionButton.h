#pragma once

#include <QRadioButton>

namespace question {

// An option button of a single-answer question. Which option is selected is kept by the
// choices themselves (ChoiceControls), not by Qt's auto-exclusivity, so that a question
// without a mark can show none selected; a plain QRadioButton without auto-exclusivity
// would then be announced to a screen reader as a check box. This one is always announced
// as an option button ("radio button"), checked or not, so that a candidate who cannot see
// the screen tells a question with one answer from a question with several.
class OptionButton final : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);
};

} // namespace question
