#include "shell/OneCopy.h"

#include "data/Schema.h"
#include "platform/Desktop.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/SingleCopy.h"
#include "shell/StartupProbe.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWindow>

#include <cstdio>

namespace shell {
namespace {

void tellAnotherCopyRuns(bool broughtForward) {
    const QString text =
        broughtForward
            ? QStringLiteral("Corvanti is already running with this question bank (%1). "
                             "Its window is brought to the front.")
            : QStringLiteral("Corvanti is already running with this question bank (%1), but "
                             "its window could not be brought to the front.");
    const QString message = text.arg(QDir::toNativeSeparators(questionBankIdentity()));
    // Also for a start from a terminal, or by a script that sees no box.
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fflush(stderr);
    platform::msgBox(nullptr, message, platform::Desktop::Buttons::Ok,
                     platform::Desktop::Icon::Information);
}

} // namespace

FrontWindow::FrontWindow(QObject* parent) : QObject(parent) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window != nullptr)
            last_ = window;
    });
}

QWidget* FrontWindow::bringForward() const {
    QWidget* window = current();
    if (window == nullptr)
        return nullptr;
    // A minimised window comes back in its other states (the main window maximised), and
    // so does the window a dialog stands on.
    for (QWidget* w = window; w != nullptr;
         w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr) {
        if (w->isMinimized())
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->activateWindow();
    StartupProbe::report(QStringLiteral("brought to front: ") + window->objectName());
    return window;
}

QWidget* FrontWindow::current() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (last_ && last_->isVisible()) {
        for (QWidget* window : windows) {
            if (window->windowHandle() == last_.data() && window->isVisible())
                return window;
        }
    }
    // None had the focus yet: a shown window of the program, the main window only when no
    // other is shown, since the others open above it.
    QWidget* shown = nullptr;
    for (QWidget* window : windows) {
        const auto* form = qobject_cast<const platform::Form*>(window);
        if (form == nullptr || !form->isVisible())
            continue;
        if (form->formId() != platform::Forms::mainWindow())
            return window;
        shown = window;
    }
    return shown;
}

QString questionBankIdentity() {
    const QDir folder = QDir::current();
    // An existing bank reached through a link is the file it links to.
    QString bank = QFileInfo(folder.filePath(schema::kBankFileName)).canonicalFilePath();
    if (!bank.isEmpty())
        return bank;
    const QString canonicalFolder = folder.canonicalPath();
    return QDir(canonicalFolder.isEmpty() ? folder.absolutePath() : canonicalFolder)
        .filePath(schema::kBankFileName);
}

std::unique_ptr<platform::SingleCopy> claimQuestionBank() {
    auto guard = std::make_unique<platform::SingleCopy>(questionBankIdentity());
    const auto* front = new FrontWindow(guard.get()); // owned by the guard
    switch (guard->claim([front] { front->bringForward(); })) {
    case platform::SingleCopy::Claim::First:
    case platform::SingleCopy::Claim::Unguarded:
        return guard;
    case platform::SingleCopy::Claim::HandedOver:
        tellAnotherCopyRuns(true);
        return nullptr;
    case platform::SingleCopy::Claim::HeldUnreachable:
        tellAnotherCopyRuns(false);
        return nullptr;
    }
    return guard;
}

} // namespace shell
