#include "question/ChoiceControls.h"

#include <QCheckBox>
#include <QRadioButton>

namespace question {

ChoiceControls::ChoiceControls(const std::array<QCheckBox*, 4>& checks,
                               const std::array<QRadioButton*, 4>& options, QObject* parent,
                               Options role)
    : QObject(parent), checks_(checks), options_(options), role_(role) {
    for (int k = 0; k < 4; ++k) {
        // The option buttons are managed here, not by Qt's auto-exclusivity, so that a
        // question without a mark can show no option selected. (An OptionButton is still
        // announced as an option button.)
        options_[static_cast<size_t>(k)]->setAutoExclusive(false);
        connect(options_[static_cast<size_t>(k)], &QRadioButton::clicked, this,
                [this, k] { optionClicked(k + 1); });
    }
}

void ChoiceControls::ArrangeChoiceControls(const QString& questionType) {
    showsOptions_ = questionType == QLatin1String("single_answer");
    if (showsOptions_) {
        for (size_t k = 0; k < 4; ++k) {
            // A greyed mark (null in the table) is not clear, so it counts as set.
            const bool marked = checks_[k]->checkState() != Qt::Unchecked;
            options_[k]->setChecked(marked);
            if (marked)
                optionClicked(static_cast<int>(k) + 1);
        }
    }
    for (size_t k = 0; k < 4; ++k) {
        checks_[k]->setVisible(!showsOptions_);
        options_[k]->setVisible(showsOptions_);
    }
}

void ChoiceControls::optionClicked(int k) {
    for (int i = 1; i <= 4; ++i) {
        const auto index = static_cast<size_t>(i - 1);
        if (role_ == Options::MarkChoice)
            checks_[index]->setChecked(i == k);
        options_[index]->setChecked(i == k);
    }
}

} // namespace question
