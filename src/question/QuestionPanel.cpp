/*
 * Builds the panel the question windows share: a question box over a grid with one row per choice,
 * holding the marks (check box, optional option button and letter), the choice text, optional
 * second marks and, later, a verdict. The constructor creates every control and binds it to the
 * view's columns, then hooks text and state changes to two helpers: describeChoice keeps the
 * spoken names of a choice current, and fitTextHeights sizes the boxes to their texts. Clicks on
 * letters or choice texts, and keys read by choiceForKey, all end in pickChoice, which clicks
 * whatever control choiceControl reports. showChoiceVerdicts adds the verdict column on its first
 * call and later only rewrites it.
 */
#include "question/QuestionPanel.h"

#include "platform/Controls.h"
#include "question/DataView.h"
#include "question/OptionButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace question {
namespace {

// Rows of the grid: the headings, then one row per choice.
constexpr int kFirstChoiceRow = 1;
// Columns of the grid.
enum Column { kMarks = 0, kChoice = 1, kSecondMarks = 2, kVerdict = 3 };

// Verdict label text colours and choice box Base tints; showChoiceVerdicts picks the right or
// wrong pair for each choice.
const QColor kRightText(0, 110, 0);
const QColor kWrongText(170, 0, 0);
const QColor kRightGround(225, 245, 225);
const QColor kWrongGround(250, 225, 225);

// The verdict's words: a sign and a word, so that colour is never the only signal.
QString verdictText(ChoiceVerdict verdict) {
    // None has no words: it leaves the switch for the empty string, and showChoiceVerdicts hides
    // its label.
    switch (verdict) {
    case ChoiceVerdict::None:
        break;
    case ChoiceVerdict::RightPicked:
        return QStringLiteral("\u2714 Correct: your choice");
    case ChoiceVerdict::RightMissed:
        return QStringLiteral("\u2714 Correct answer");
    case ChoiceVerdict::WrongPicked:
        return QStringLiteral("\u2718 Wrong: your choice");
    }
    return {};
}

// The share of the panel's height that the question and each choice may take when the
// boxes fit their texts: together less than the whole, leaving room for the instruction.
constexpr double kQuestionShare = 0.40;
// With four choices the shares add up to 0.40 + 4 × 0.13 = 0.92 of the panel's height, leaving
// 0.08 free.
constexpr double kChoiceShare = 0.13;
// A choice's text as a screen reader speaks it in the choice's name, at most this long.
constexpr qsizetype kLongestSpokenChoice = 200;

// Unbound on creation; the constructor binds it to its mark column right after.
QCheckBox* markBox(QWidget* parent, const QString& name) {
    auto* box = new QCheckBox(parent); // owned by the panel
    box->setObjectName(name);
    return box;
}

// Offsets from A, so k = 2 gives 'C'; only 0 to 3 give A to D, and every caller keeps k below 4.
QChar choiceLetter(std::size_t k) {
    return QChar(QLatin1Char('A').unicode() + static_cast<char16_t>(k));
}

// simplified() turns newlines and runs of spaces into single spaces; a 250-character result
// becomes its first 199 characters plus an ellipsis, 200 in all.
QString spokenText(const QString& text) {
    QString spoken = text.simplified();
    if (spoken.size() > kLongestSpokenChoice)
        spoken = spoken.left(kLongestSpokenChoice - 1) + QChar(0x2026);
    return spoken;
}

} // namespace

// grid_ is made without a parent and passes to the column layout when added below; questionBox_
// starts null until textBox makes it.
QuestionPanel::QuestionPanel(DataView& view, const QuestionPanelLayout& layout, QWidget* parent)
    : QWidget(parent), questionBox_(nullptr), grid_(new QGridLayout),
      letteredChoices_(layout.letteredChoices), fitTextHeights_(layout.fitTextHeights) {
    // Forcing fitsText to the panel's own setting makes textBox create FittingTextBox exactly when
    // fitTextHeights will later cast the boxes to it.
    TextBoxLook look = layout.look;
    look.fitsText = fitTextHeights_;
    questionBox_ = textBox(this, layout.questionBox, look);
    view.bindText(questionBox_, QStringLiteral("question"));
    for (std::size_t k = 0; k < 4; ++k) {
        const int row = kFirstChoiceRow + static_cast<int>(k);
        choiceBoxes_[k] = textBox(this, layout.choiceBoxes[k], look);
        view.bindText(choiceBoxes_[k], QStringLiteral("answer%1").arg(k + 1));
        markBoxes_[k] = markBox(this, layout.markBoxes[k]);
        view.bindCheck(markBoxes_[k], layout.markColumns[k]);

        auto* marks = new QHBoxLayout;
        marks->addWidget(markBoxes_[k]);
        // Without option buttons options_ stays all null, which choiceControl, describeChoice and
        // the toggled hookups below test for.
        if (layout.optionButtons) {
            // Announced as option buttons although they are not auto-exclusive.
            options_[k] = new OptionButton(this);
            options_[k]->setObjectName(QStringLiteral("Option%1").arg(k + 1));
            marks->addWidget(options_[k]);
        }
        if (letteredChoices_)
            addChoiceLetter(k, marks);
        grid_->addLayout(marks, row, kMarks, Qt::AlignTop);
        grid_->addWidget(choiceBoxes_[k], row, kChoice);
        if (layout.secondMarkBoxes) {
            secondMarkBoxes_[k] = markBox(this, (*layout.secondMarkBoxes)[k]);
            view.bindCheck(secondMarkBoxes_[k], layout.secondMarkColumns[k]);
            grid_->addWidget(secondMarkBoxes_[k], row, kSecondMarks, Qt::AlignTop);
        }
    }
    // Only the text column stretches, so the marks, second marks and verdicts keep their natural
    // widths.
    grid_->setColumnStretch(kChoice, 1);
    // Made after the loop because it is handed the complete arrays of check boxes and option
    // buttons.
    if (layout.optionButtons)
        choices_ = new ChoiceControls(markBoxes_, options_, this, *layout.optionButtons);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (fitTextHeights_) {
        // Each box is given the height its text needs; what is left stays below them.
        column->addWidget(questionBox_);
        column->addLayout(grid_);
        column->addStretch(1);
        for (QPlainTextEdit* box :
             {questionBox_, choiceBoxes_[0], choiceBoxes_[1], choiceBoxes_[2], choiceBoxes_[3]})
            connect(box, &QPlainTextEdit::textChanged, this, &QuestionPanel::fitTextHeights);
    } else {
        // The question box and the grid split the height two to three: of 500 spare pixels, about
        // 200 and 300.
        column->addWidget(questionBox_, 2);
        column->addLayout(grid_, 3);
    }

    // The filter sits on each viewport because that is the widget a QPlainTextEdit's mouse events
    // reach.
    if (letteredChoices_) {
        for (std::size_t k = 0; k < 4; ++k) {
            choiceBoxes_[k]->viewport()->installEventFilter(this);
            // One lambda serves text, mark and option changes, so the spoken "selected" state
            // follows every toggle; the call below names each choice before any change happens.
            const auto describe = [this, k] { describeChoice(k); };
            connect(choiceBoxes_[k], &QPlainTextEdit::textChanged, this, describe);
            connect(markBoxes_[k], &QCheckBox::toggled, this, describe);
            if (options_[k] != nullptr)
                connect(options_[k], &QRadioButton::toggled, this, describe);
            describeChoice(k);
        }
    }
}

void QuestionPanel::addChoiceLetter(std::size_t k, QLayout* marks) {
    auto* letter = new ClickLabel(QStringLiteral("lblChoice%1").arg(choiceLetter(k)), this);
    letter->setText(QString(choiceLetter(k)));
    QFont bold = letter->font();
    bold.setBold(true);
    letter->setFont(bold);
    // The four letters share one width, so the choices line up.
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (const QChar each : QStringLiteral("ABCD"))
        widest = std::max(widest, metrics.horizontalAdvance(each));
    // Two pixels beyond the widest of A to D, set on every letter alike.
    letter->setFixedWidth(widest + 2);
    letter->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    letter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    letter->setAccessibleName(QStringLiteral("Choice %1").arg(choiceLetter(k)));
    letter->setAccessibleDescription(
        QStringLiteral("The letter of choice %1; a click picks the choice.").arg(choiceLetter(k)));
    // Going through pickChoice with the 1-based number makes a disabled control ignore the letter
    // just as it ignores a key.
    connect(letter, &ClickLabel::clicked, this, [this, k] { pickChoice(static_cast<int>(k) + 1); });
    marks->addWidget(letter);
    letters_[k] = letter;
}

// Row 0 is free for headings because choices start at kFirstChoiceRow; the left heading spans the
// marks and the choice columns.
void QuestionPanel::setMarkHeadings(QWidget* left, QWidget* right) {
    if (left != nullptr)
        grid_->addWidget(left, 0, kMarks, 1, 2);
    if (right != nullptr)
        grid_->addWidget(right, 0, kSecondMarks);
}

// Index 1 is just after the question box and before the grid; this relies on layout() being the
// QVBoxLayout made in the constructor.
void QuestionPanel::setBetween(QWidget* line) {
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, line);
}

// Without option buttons there is no ChoiceControls, and the check boxes stay as they are.
void QuestionPanel::ArrangeChoiceControls(const QString& questionType) {
    if (choices_ != nullptr)
        choices_->ArrangeChoiceControls(questionType);
}

// k outside 1 to 4 gives null; on a multiple-answer question k = 3 gives markBoxes_[2], on a
// single-answer one options_[2].
QAbstractButton* QuestionPanel::choiceControl(int k) const {
    if (k < 1 || k > 4)
        return nullptr;
    const auto index = static_cast<std::size_t>(k - 1);
    if (choices_ != nullptr && choices_->showsOptions())
        return options_[index];
    return markBoxes_[index];
}

bool QuestionPanel::pickChoice(int k) {
    QAbstractButton* control = choiceControl(k);
    if (control == nullptr || !control->isEnabled())
        return false;
    // click() toggles and emits the signals of a real click, so the bindings and describeChoice
    // update as for the mouse.
    control->click();
    return true;
}

// Keypad and Shift are masked out first, so keypad 3 gives 3 while Ctrl+3 gives 0; Shift+B passes
// the mask but the letter test below turns it to 0.
int QuestionPanel::choiceForKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier)
        return 0;
    const int key = event.key();
    // A digit comes with Shift only where the layout needs Shift to type it (AZERTY); where
    // it does not, Shift with the digit key arrives as another key ("!").
    if (key >= Qt::Key_1 && key <= Qt::Key_4)
        return key - Qt::Key_1 + 1;
    if (key >= Qt::Key_A && key <= Qt::Key_D && !event.modifiers().testFlag(Qt::ShiftModifier))
        return key - Qt::Key_A + 1;
    return 0;
}

// A click on a choice's text picks the choice; dragging over it (to select the text) or a
// double click's second press does not.
bool QuestionPanel::eventFilter(QObject* watched, QEvent* event) {
    // The loop only finds which viewport the event is for; any other object falls straight
    // through.
    for (std::size_t k = 0; k < 4; ++k) {
        if (watched != choiceBoxes_[k]->viewport())
            continue;
        // Read only in the three mouse cases below.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton)
                pressedAt_ = mouse->position().toPoint();
            break;
        case QEvent::MouseButtonDblClick:
            // The second press of a double click clears the start, so its release is not a second
            // pick.
            pressedAt_ = QPoint(-1, -1);
            break;
        case QEvent::MouseButtonRelease: {
            const QPoint at = mouse->position().toPoint();
            // A left release within the drag distance of its press, with no text selected: with a
            // drag distance of 10, 3 right and 4 down (length 7) still picks.
            const bool click =
                mouse->button() == Qt::LeftButton && pressedAt_.x() >= 0 &&
                (at - pressedAt_).manhattanLength() < QApplication::startDragDistance() &&
                !choiceBoxes_[k]->textCursor().hasSelection();
            // Reset on every release, so a later release without its own left press never picks.
            pressedAt_ = QPoint(-1, -1);
            if (click)
                pickChoice(static_cast<int>(k) + 1);
            break;
        }
        default:
            break;
        }
        // Stops at the matching viewport; the event is never consumed, so the box still handles
        // its own selection.
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// For choice B with text "Paris" and a note "struck out": name "Choice B, Paris", description
// "Choice B, Paris, not selected, struck out".
void QuestionPanel::describeChoice(std::size_t k) {
    const QString letter = choiceLetter(k);
    const QString text = spokenText(choiceBoxes_[k]->toPlainText());
    const QString name = QStringLiteral("Choice %1, %2").arg(letter, text);
    const QString note =
        choiceNotes_[k].isEmpty() ? QString() : QStringLiteral(", ") + choiceNotes_[k];
    // Both the check box and the option button are named, whichever is shown now; a null option
    // button is skipped.
    for (QAbstractButton* control : {static_cast<QAbstractButton*>(markBoxes_[k]),
                                     static_cast<QAbstractButton*>(options_[k])}) {
        if (control == nullptr)
            continue;
        control->setAccessibleName(name);
        control->setAccessibleDescription(name +
                                          (control->isChecked()
                                               ? QStringLiteral(", selected")
                                               : QStringLiteral(", not selected")) +
                                          note);
    }
    choiceBoxes_[k]->setAccessibleName(QStringLiteral("Choice %1 text").arg(letter));
    choiceBoxes_[k]->setAccessibleDescription(text + note);
}

// The range check runs before index is used; an unchanged note returns early, and a note kept
// without lettered choices is stored but never spoken.
void QuestionPanel::setChoiceNote(int k, const QString& note) {
    const auto index = static_cast<std::size_t>(k - 1);
    if (k < 1 || k > 4 || choiceNotes_[index] == note)
        return;
    choiceNotes_[index] = note;
    if (letteredChoices_)
        describeChoice(index);
}

// The caps in fitTextHeights are shares of height(), so each resize refits the boxes.
void QuestionPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fitTextHeights_)
        fitTextHeights();
}

// In a 600-pixel panel a choice's cap is 78: a text needing 120 gets 78 and scrolls, one needing
// 30 gets the two-line least; the cap never drops below that least.
void QuestionPanel::fitTextHeights() {
    if (!fitTextHeights_)
        return;
    const auto fit = [this](QPlainTextEdit* box, double share) {
        // Never less than two lines, so the scroll bar keeps its arrows apart.
        const int least = textHeightOfLines(*box, 2);
        const int cap = std::max(least, static_cast<int>(height() * share));
        const int wanted = std::clamp(neededTextHeight(*box), least, cap);
        // The cast holds because the constructor made every box with fitsText equal to
        // fitTextHeights_, and this runs only when that is set.
        static_cast<FittingTextBox*>(box)->setPreferredHeight(wanted);
        // What the text does not need is left below the choices.
        box->setMaximumHeight(wanted);
    };
    fit(questionBox_, kQuestionShare);
    for (QPlainTextEdit* box : choiceBoxes_)
        fit(box, kChoiceShare);
}

// The first call makes the four labels and records each choice box's palette; later calls only
// rewrite text, colour and visibility.
void QuestionPanel::showChoiceVerdicts(const std::array<ChoiceVerdict, 4>& verdicts) {
    for (std::size_t k = 0; k < 4; ++k) {
        if (verdictLabels_[k] == nullptr) {
            auto* label = new QLabel(this); // owned by the panel
            label->setObjectName(QStringLiteral("lblVerdict%1").arg(k + 1));
            label->setTextFormat(Qt::PlainText);
            platform::setBold(*label);
            // The column has the room of the widest verdict from the first call on, shown
            // or not, so that the choices keep their width when the verdicts appear.
            int widest = 0;
            for (const ChoiceVerdict each : {ChoiceVerdict::RightPicked, ChoiceVerdict::RightMissed,
                                             ChoiceVerdict::WrongPicked}) {
                // Measures each of the three verdict texts in turn; the text set below replaces
                // the last one.
                label->setText(verdictText(each));
                widest = std::max(widest, label->sizeHint().width());
            }
            label->setMinimumWidth(widest);
            QSizePolicy policy = label->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            label->setSizePolicy(policy);
            grid_->addWidget(label, kFirstChoiceRow + static_cast<int>(k), kVerdict, Qt::AlignTop);
            verdictLabels_[k] = label;
            // Saved once, before any tint, so a later None restores the box's own Base colour and
            // not a previous tint.
            choicePalettes_[k] = choiceBoxes_[k]->palette();
        }
        const ChoiceVerdict verdict = verdicts[k];
        const bool right =
            verdict == ChoiceVerdict::RightPicked || verdict == ChoiceVerdict::RightMissed;
        QLabel* label = verdictLabels_[k];
        label->setText(verdictText(verdict));
        platform::setTextColour(*label, right ? kRightText : kWrongText);
        label->setVisible(verdict != ChoiceVerdict::None);

        // Starts each time from the saved palette, so a tint never stacks on the one before.
        QPalette choiceColours = choicePalettes_[k];
        if (verdict != ChoiceVerdict::None)
            choiceColours.setColor(QPalette::Base, right ? kRightGround : kWrongGround);
        choiceBoxes_[k]->setPalette(choiceColours);
    }
}

} // namespace question
