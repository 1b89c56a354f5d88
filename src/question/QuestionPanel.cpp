#include "question/QuestionPanel.h"

#include "question/DataView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace question {
namespace {

// Rows of the grid: the headings, then one row per choice.
constexpr int kFirstChoiceRow = 1;
// Columns of the grid.
enum Column { kMarks = 0, kChoice = 1, kSecondMarks = 2 };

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

} // namespace question
