// A second copy of the program for the fault tests. In the folder given it takes a
// practice exam through the windows as a candidate would (offscreen, the name prompt
// answered through the desktop seam): it marks choice 1 of the first question, moves on,
// which stores that mark, marks choice 2 of the second question, which stays pending,
// prints "READY <first ID> <second ID>" and waits, to be killed or left running. With
// "review" it marks the two questions for review instead of answering them.
//
//   exam_crash_child <folder> [<exam> [review]]
#include "ExamDriving.h"
#include "ScriptedDesktop.h"

#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "session/ExamSession.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QAction>
#include <QApplication>
#include <QDir>

#include <iostream>

namespace {

using fault_test::control;
using fault_test::markChoice;
using fault_test::press;
namespace Forms = platform::Forms;

int fail(const testing_support::ScriptedDesktop& desktop, const char* step) {
    std::cout << "FAILED " << step;
    for (const auto& message : desktop.messages)
        std::cout << " | " << message.text.toStdString();
    std::cout << std::endl;
    return 1;
}

bool markForReview() {
    auto* mark = control<QCheckBox>(windows::Form211, "chkMarkForReview");
    if (mark == nullptr)
        return false;
    QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(8, mark->height() / 2));
    return mark->isChecked();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::cout << "FAILED usage: exam_crash_child <folder> [<exam> [review]]" << std::endl;
        return 2;
    }
    const int exam = argc > 2 ? QByteArray(argv[2]).toInt() : 1;
    const bool forReview = argc > 3 && QByteArray(argv[3]) == "review";
    const auto mark = [forReview](int choice) {
        return forReview ? markForReview() : markChoice(choice);
    };

    auto scripted = std::make_unique<testing_support::ScriptedDesktop>();
    testing_support::ScriptedDesktop& desktop = *scripted;
    platform::setDesktop(std::move(scripted));
    // The clock is not what this copy is for; it keeps its time still.
    platform::Ticker::setManual(true);
    desktop.inputAnswers.push_back(QStringLiteral("Second Copy"));

    session::ExamSession session;
    Module2::Main(session);
    Forms::find(windows::Form1)
        ->findChild<QAction*>(QStringLiteral("mnuExamsub%1").arg(exam))
        ->trigger();
    if (!press(windows::frmSplash, "Command1") || !press(windows::Dialog, "OKButton"))
        return fail(desktop, "launch");
    platform::Form* window = Forms::find(windows::Form211);
    if (window == nullptr || !window->isVisible())
        return fail(desktop, "exam window");

    const int first = fault_test::shownId();
    if (!mark(1))
        return fail(desktop, "marking the first question");
    press(windows::Form211, "CmdNextQ");
    const int second = fault_test::shownId();
    if (!mark(2))
        return fail(desktop, "marking the second question");
    if (!desktop.messages.empty() || first == second)
        return fail(desktop, "moving on");

    std::cout << "READY " << first << ' ' << second << std::endl;
    return QApplication::exec();
}
