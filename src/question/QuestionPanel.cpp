#include "question/QuestionPanel.h"

#include "question/DataView.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace question {
namespace {

// Rows of the grid: the headings, then one row per choice.
constexpr int kFirstChoiceRow = 1;
// Columns of the grid.
enum Column { kMarks = 0, kChoice = 1, kSecondMarks = 2, kVerdict = 3 };

const QColor kRightText(0, 110, 0);
const QColor kWrongText(170, 0, 0);
const QColor kRightGround(225, 245, 225);
const QColor kWrongGround(250, 225, 225);

// The verdict's words: a sign and a word, so that colour is never the only signal.
QString verdictText(ChoiceVerdict verdict) {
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

QCheckBox* markBox(QWidget* parent, const QString& name) {
    auto* box = new QCheckBox(parent); // owned by the panel
    box->setObjectName(name);
    return box;
}

} // namespace

QuestionPanel::QuestionPanel(DataView& view, const QuestionPanelLayout& layout, QWidget* parent)
    : QWidget(parent), questionBox_(textBox(this, layout.questionBox, layout.look)),
      grid_(new QGridLayout) {
    view.bindText(questionBox_, QStringLiteral("question"));
    for (std::size_t k = 0; k < 4; ++k) {
        const int row = kFirstChoiceRow + static_cast<int>(k);
        choiceBoxes_[k] = textBox(this, layout.choiceBoxes[k], layout.look);
        view.bindText(choiceBoxes_[k], QStringLiteral("answer%1").arg(k + 1));
        markBoxes_[k] = markBox(this, layout.markBoxes[k]);
        view.bindCheck(markBoxes_[k], layout.markColumns[k]);

        auto* marks = new QHBoxLayout;
        marks->addWidget(markBoxes_[k]);
        if (layout.optionButtons) {
            options_[k] = new QRadioButton(this);
            options_[k]->setObjectName(QStringLiteral("Option%1").arg(k + 1));
            marks->addWidget(options_[k]);
        }
        if (layout.choiceLetters) {
            auto* letter = new ClickLabel(QStringLiteral("lblLetter%1").arg(k + 1), this);
            letter->setText(QString(QChar(u'A' + static_cast<char16_t>(k))));
            QFont bold = letter->font();
            bold.setBold(true);
            letter->setFont(bold);
            connect(letter, &ClickLabel::clicked, this,
                    [this, k] { chooseChoice(static_cast<int>(k) + 1); });
            letterLabels_[k] = letter;
            marks->addWidget(letter);
        }
        if (layout.clickableChoiceTexts) {
            choiceBoxes_[k]->viewport()->installEventFilter(this);
            choiceBoxes_[k]->viewport()->setCursor(Qt::PointingHandCursor);
        }
        grid_->addLayout(marks, row, kMarks, Qt::AlignTop);
        grid_->addWidget(choiceBoxes_[k], row, kChoice);
        if (layout.secondMarkBoxes) {
            secondMarkBoxes_[k] = markBox(this, (*layout.secondMarkBoxes)[k]);
            view.bindCheck(secondMarkBoxes_[k], layout.secondMarkColumns[k]);
            grid_->addWidget(secondMarkBoxes_[k], row, kSecondMarks, Qt::AlignTop);
        }
    }
    grid_->setColumnStretch(kChoice, 1);
    if (layout.optionButtons)
        choices_ = new ChoiceControls(markBoxes_, options_, this, *layout.optionButtons);
    clickableChoiceTexts_ = layout.clickableChoiceTexts;
    if (layout.choiceKeys)
        addChoiceKeys();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(questionBox_, 2);
    column->addLayout(grid_, 3);
}

void QuestionPanel::setMarkHeadings(QWidget* left, QWidget* right) {
    if (left != nullptr)
        grid_->addWidget(left, 0, kMarks, 1, 2);
    if (right != nullptr)
        grid_->addWidget(right, 0, kSecondMarks);
}

void QuestionPanel::setBetween(QWidget* line) {
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, line);
}

void QuestionPanel::ArrangeChoiceControls(const QString& questionType) {
    if (choices_ != nullptr)
        choices_->ArrangeChoiceControls(questionType);
}

void QuestionPanel::addChoiceKeys() {
    static constexpr Qt::Key kDigits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    static constexpr Qt::Key kLetters[] = {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D};
    for (int k = 1; k <= 4; ++k) {
        for (const Qt::Key key : {kDigits[k - 1], kLetters[k - 1]}) {
            auto* shortcut = new QShortcut(QKeySequence(key), this); // owned by the panel
            connect(shortcut, &QShortcut::activated, this, [this, k] { chooseChoice(k); });
        }
    }
}

void QuestionPanel::chooseChoice(int k) {
    if (k < 1 || k > 4)
        return;
    const auto index = static_cast<std::size_t>(k - 1);
    const auto usable = [this](const QWidget* control) {
        return control != nullptr && control->isEnabled() && control->isVisibleTo(this);
    };
    if (choices_ != nullptr && choices_->showsOptions()) {
        if (usable(options_[index]))
            choices_->optionClicked(k);
        return;
    }
    if (usable(markBoxes_[index]))
        markBoxes_[index]->click();
}

bool QuestionPanel::eventFilter(QObject* watched, QEvent* event) {
    if (!clickableChoiceTexts_ ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    const QPoint at = mouse->position().toPoint();
    if (event->type() == QEvent::MouseButtonPress) {
        pressedAt_ = at;
        return QWidget::eventFilter(watched, event);
    }
    // A press and release in one place is a click; a drag selects text to copy.
    if ((at - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        for (std::size_t k = 0; k < 4; ++k) {
            if (choiceBoxes_[k]->viewport() == watched)
                chooseChoice(static_cast<int>(k) + 1);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QuestionPanel::showChoiceVerdicts(const std::array<ChoiceVerdict, 4>& verdicts) {
    for (std::size_t k = 0; k < 4; ++k) {
        if (verdictLabels_[k] == nullptr) {
            auto* label = new QLabel(this); // owned by the panel
            label->setObjectName(QStringLiteral("lblVerdict%1").arg(k + 1));
            label->setTextFormat(Qt::PlainText);
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            grid_->addWidget(label, kFirstChoiceRow + static_cast<int>(k), kVerdict,
                             Qt::AlignTop);
            verdictLabels_[k] = label;
            choicePalettes_[k] = choiceBoxes_[k]->palette();
        }
        const ChoiceVerdict verdict = verdicts[k];
        const bool right =
            verdict == ChoiceVerdict::RightPicked || verdict == ChoiceVerdict::RightMissed;
        QLabel* label = verdictLabels_[k];
        label->setText(verdictText(verdict));
        QPalette labelColours = label->palette();
        labelColours.setColor(QPalette::WindowText, right ? kRightText : kWrongText);
        label->setPalette(labelColours);
        label->setVisible(verdict != ChoiceVerdict::None);

        QPalette choiceColours = choicePalettes_[k];
        if (verdict != ChoiceVerdict::None)
            choiceColours.setColor(QPalette::Base, right ? kRightGround : kWrongGround);
        choiceBoxes_[k]->setPalette(choiceColours);
    }
}

} // namespace question
