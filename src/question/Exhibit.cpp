#include "question/Exhibit.h"

#include "question/DataView.h"
#include "platform/Forms.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QWidget>

namespace question {
namespace {

const QString kDiagramColumn = QStringLiteral("diagram1");

// Never throws: a view without the column (it could not open) has no exhibit.
QVariant currentDiagram(const question::DataView& view) {
    return view.hasColumn(kDiagramColumn) ? view.field(kDiagramColumn) : QVariant();
}

} // namespace

void lookUpExhibit(session::ExamSession& session, const question::DataView& view, QWidget& Picture1) {
    session.ExhibitPicturePath = currentDiagram(view);
    Picture1.setVisible(session.hasExhibit());
}

void openExhibit(session::ExamSession& session, const question::DataView& view, QWidget& fromWindow) {
    session.ExhibitPicturePath = currentDiagram(view);
    if (!session.hasExhibit())
        return;
    // The exhibit window reads its picture as it loads; one still loaded would show the
    // picture it was opened with.
    platform::Forms::unload(windows::Form2C);
    if (platform::Forms::show(windows::Form2C) != nullptr)
        fromWindow.hide();
}

} // namespace question
