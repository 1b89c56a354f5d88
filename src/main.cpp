#include "platform/SingleCopy.h"
#include "session/ExamSession.h"
#include "shell/Module2.h"
#include "shell/OneCopy.h"
#include "shell/StartupProbe.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanti"));
    QApplication::setApplicationVersion(QStringLiteral("2.6.0"));
    // Windows are hidden far more often than closed; the program ends only through
    // Exam > Exit.
    QApplication::setQuitOnLastWindowClosed(false);
    shell::StartupProbe::installIfRequested();
    // One copy per question bank: a second start hands over to the running copy and ends.
    const std::unique_ptr<platform::SingleCopy> bankGuard = shell::claimQuestionBank();
    if (!bankGuard)
        return shell::kAnotherCopyRunsStatus;
    // What the windows share lives as long as the program runs.
    session::ExamSession session;
    Module2::Main(session);
    return QApplication::exec();
}
