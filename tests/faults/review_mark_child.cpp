// A copy of the program for the fault tests that marks questions for review and is then
// killed. In the folder given it takes practice exam #1 through the windows as a candidate
// would (offscreen, the name prompt answered through the desktop seam): it marks the first
// question for review, moves on, marks the second one and stays on it, prints
// "READY <first ID> <second ID>" and waits.
//
//   review_mark_child <folder>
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
#include <QCheckBox>
#include <QDir>

#include <iostream>

namespace {

using fault_test::control;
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
        std::cout << "FAILED usage: review_mark_child <folder>" << std::endl;
        return 2;
    }
    auto scripted = std::make_unique<testing_support::ScriptedDesktop>();
    testing_support::ScriptedDesktop& desktop = *scripted;
    platform::setDesktop(std::move(scripted));
    platform::Ticker::setManual(true);
    desktop.inputAnswers.push_back(QStringLiteral("Killed Candidate"));

    session::ExamSession session;
    Module2::Main(session);
    Forms::find(windows::Form1)->findChild<QAction*>(QStringLiteral("mnuExamsub1"))->trigger();
    if (!press(windows::frmSplash, "Command1") || !press(windows::Dialog, "OKButton"))
        return fail(desktop, "launch");
    if (!fault_test::visible(windows::Form211))
        return fail(desktop, "exam window");

    const int first = fault_test::shownId();
    if (!markForReview())
        return fail(desktop, "marking the first question");
    press(windows::Form211, "CmdNextQ");
    const int second = fault_test::shownId();
    if (!markForReview())
        return fail(desktop, "marking the second question");
    if (!desktop.messages.empty() || first == second)
        return fail(desktop, "moving on");

    std::cout << "READY " << first << ' ' << second << std::endl;
    return QApplication::exec();
}
