#pragma once

#include "question/ChoiceControls.h"
#include "question/QuestionWidgets.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QRadioButton;

namespace question {

class DataView;

// What sets one window's question panel apart: the names its design gives the controls
// and the columns they show.
struct QuestionPanelLayout {
    QString questionBox; // bound to question
    // The choice boxes, top to bottom, bound to answer1 to answer4.
    std::array<QString, 4> choiceBoxes;
    TextBoxLook look;
    // The check boxes left of the choices and the mark columns they show.
    std::array<QString, 4> markBoxes;
    std::array<QString, 4> markColumns;
    // Option1 to Option4 over the marks for a single-answer question, and what they do.
    std::optional<ChoiceControls::Options> optionButtons;
    // A second set of check boxes right of the choices (the candidate's own marks beside
    // the key's), when the window has one.
    std::optional<std::array<QString, 4>> secondMarkBoxes;
    std::array<QString, 4> secondMarkColumns;

    // What only the exam window turns on; every other window keeps the plain panel.
    // The letters A to D beside the choices, a click on a choice's letter or text acting as
    // a click on its option button or check box, and names a screen reader speaks for each
    // choice ("Choice B, <its text>, not selected").
    bool letteredChoices = false;
    // The question and the choice boxes take the height their texts need, each up to a
    // share of the panel, instead of sharing the panel's height out.
    bool fitTextHeights = false;
};

// What a choice turned out to be once an answer is checked.
enum class ChoiceVerdict {
    None,        // not keyed, not picked
    RightPicked, // keyed and picked
    RightMissed, // keyed, not picked
    WrongPicked, // picked, not keyed
};

// The part every question window shares: the question, the four choices with the marks
// beside them, bound to the window's question view, and the single- or multiple-answer
// presentation of the marks. The window places the panel and keeps its own controls
// (counter, clock, exhibit button, buttons) around it.
class QuestionPanel final : public QWidget {
    Q_OBJECT
public:
    QuestionPanel(DataView& view, const QuestionPanelLayout& layout, QWidget* parent);

    QPlainTextEdit* questionBox() const { return questionBox_; }
    const std::array<QPlainTextEdit*, 4>& choiceBoxes() const { return choiceBoxes_; }
    const std::array<QCheckBox*, 4>& markBoxes() const { return markBoxes_; }
    const std::array<QCheckBox*, 4>& secondMarkBoxes() const { return secondMarkBoxes_; }
    // Null without option buttons.
    const std::array<QRadioButton*, 4>& optionButtons() const { return options_; }
    // Null without option buttons.
    ChoiceControls* choices() const { return choices_; }

    // Headings above the two columns of marks; either may be null.
    void setMarkHeadings(QWidget* left, QWidget* right);
    // A line between the question and the choices (an instruction).
    void setBetween(QWidget* line);

    // The presentation of the current question's marks (see ChoiceControls).
    void ArrangeChoiceControls(const QString& questionType);

    // The control that marks choice k (1 to 4) as shown now: its option button for a
    // single-answer question, else its check box.
    QAbstractButton* choiceControl(int k) const;
    // Acts as a click on choice k's control; false when it takes no click (disabled).
    bool pickChoice(int k);
    // The choice (1 to 4) a key names: 1 to 4 or A to D, typed without Ctrl, Alt or Meta
    // (those belong to access keys and shortcuts), a letter without Shift either (Shift
    // with the key strikes the choice out); 0 for any other key.
    static int choiceForKey(const QKeyEvent& event);
    // Words a screen reader hears after choice k's state ("struck out"); empty for none.
    void setChoiceNote(int k, const QString& note);
    // The letters beside the choices, when the layout has them.
    const std::array<QLabel*, 4>& choiceLetters() const { return letters_; }

    // Shows beside each choice what it turned out to be, in words with a sign and a colour
    // (lblVerdict1 to lblVerdict4), and tints the choices' texts likewise; None clears it.
    // From the first call on, the verdicts' column keeps its room while they are hidden.
    void showChoiceVerdicts(const std::array<ChoiceVerdict, 4>& verdicts);
    const std::array<QLabel*, 4>& verdictLabels() const { return verdictLabels_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addChoiceLetter(std::size_t k, QLayout* marks);
    void describeChoice(std::size_t k);
    void fitTextHeights();
    QPlainTextEdit* questionBox_;
    std::array<QPlainTextEdit*, 4> choiceBoxes_{};
    std::array<QCheckBox*, 4> markBoxes_{};
    std::array<QRadioButton*, 4> options_{};
    std::array<QCheckBox*, 4> secondMarkBoxes_{};
    std::array<QLabel*, 4> letters_{};
    std::array<QLabel*, 4> verdictLabels_{};
    std::array<QPalette, 4> choicePalettes_{};
    std::array<QString, 4> choiceNotes_{};
    ChoiceControls* choices_ = nullptr;
    QGridLayout* grid_;
    bool letteredChoices_;
    bool fitTextHeights_;
    // Where the left button went down on a choice's text, to tell a click from a selection.
    QPoint pressedAt_{-1, -1};
};

} // namespace question
