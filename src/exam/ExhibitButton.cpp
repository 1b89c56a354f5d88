#include "exam/ExhibitButton.h"

#include "data/DataView.h"
#include "data/Module1.h"
#include "platform/Forms.h"

#include <QWidget>

namespace exam {

void lookUpExhibit(const data::DataView& view, QWidget& Picture1) {
    Module1::ExhibitPicturePath = view.hasColumn(QStringLiteral("diagram1"))
                                      ? view.field(QStringLiteral("diagram1"))
                                      : QVariant();
    Picture1.setVisible(Module1::hasExhibit());
}

void openExhibit(QWidget& fromWindow) {
    if (!Module1::hasExhibit())
        return;
    if (platform::Forms::show(QStringLiteral("Form2C")) != nullptr)
        fromWindow.hide();
}

} // namespace exam
