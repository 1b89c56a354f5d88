#include "exam/ExhibitButton.h"

#include "data/DataView.h"
#include "data/Module1.h"
#include "platform/Forms.h"

#include <QWidget>

namespace exam {
namespace {

const QString kExhibitWindow = QStringLiteral("Form2C");
const QString kDiagramColumn = QStringLiteral("diagram1");

// Never throws: a view without the column (it could not open) has no exhibit.
QVariant currentDiagram(const data::DataView& view) {
    return view.hasColumn(kDiagramColumn) ? view.field(kDiagramColumn) : QVariant();
}

QString reviewWindow(int examMode) {
    switch (examMode) {
    case 11:
        return QStringLiteral("Form11");
    case 22:
        return QStringLiteral("Form12");
    case 33:
        return QStringLiteral("Form13");
    default:
        return {};
    }
}

} // namespace

void lookUpExhibit(const data::DataView& view, QWidget& Picture1) {
    Module1::ExhibitPicturePath = currentDiagram(view);
    Picture1.setVisible(Module1::hasExhibit());
}

void openExhibit(const data::DataView& view, QWidget& fromWindow) {
    Module1::ExhibitPicturePath = currentDiagram(view);
    if (!Module1::hasExhibit())
        return;
    // The exhibit window reads its picture as it loads; one still loaded would show the
    // picture it was opened with.
    platform::Forms::unload(kExhibitWindow);
    if (platform::Forms::show(kExhibitWindow) != nullptr)
        fromWindow.hide();
}

QStringList exhibitReturnWindows(int examMode, int wrongAnswersExam) {
    QStringList windows;
    const QString review = reviewWindow(examMode);
    if (!review.isEmpty())
        windows << review;
    for (int exam = 1; exam <= 3; ++exam) {
        if (wrongAnswersExam == exam)
            windows << QStringLiteral("Form4%1").arg(exam);
        else if (examMode == exam)
            windows << QStringLiteral("Form211");
    }
    return windows;
}

} // namespace exam
