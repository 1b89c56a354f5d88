// The program as a user who may read the question bank but not write it, for the fault
// tests (started under another user's identity). In the folder given it goes where
// reading is enough and prints what the windows show, one line each:
//
//   REVIEW <exam> <ID of the first question shown>     for exams 1, 2 and 3
//   PROGRESS <History|Empty|Unusable> <attempts listed> | <status line>
//   SETUP <what the drill set-up says about the matching questions>
//   DRILL <verdict after Check> | <the line saying whether answers are kept>
//   EXAM <opened|refused> | <the message shown>
//   MESSAGES <count> | <each message>                 every box shown before the exam
//   DONE
//
//   read_only_reader <folder>
#include "ExamDriving.h"
#include "ScriptedDesktop.h"

#include "drill/frmDrill.h"
#include "drill/frmDrillSetup.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "progress/frmProgress.h"
#include "session/ExamSession.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <iostream>

namespace {

using fault_test::control;
using fault_test::press;
using fault_test::visible;
namespace Forms = platform::Forms;

void trigger(const char* menuItem) {
    Forms::find(windows::Form1)->findChild<QAction*>(QString::fromLatin1(menuItem))->trigger();
    QApplication::processEvents();
}

QString oneLine(const QString& text) {
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString messages(const testing_support::ScriptedDesktop& desktop) {
    QStringList texts;
    for (const auto& message : desktop.messages)
        texts << oneLine(message.text);
    return QStringLiteral("%1 | %2").arg(desktop.messages.size()).arg(texts.join(" | "));
}

void print(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

QString showingName(progress::frmProgress::Showing showing) {
    switch (showing) {
    case progress::frmProgress::Showing::History:
        return QStringLiteral("History");
    case progress::frmProgress::Showing::Empty:
        return QStringLiteral("Empty");
    case progress::frmProgress::Showing::Unusable:
        break;
    }
    return QStringLiteral("Unusable");
}

void review(int exam) {
    trigger(QStringLiteral("menuFileSubExam%1").arg(exam).toLatin1().constData());
    const platform::FormId window = exam == 1   ? windows::Form11
                                    : exam == 2 ? windows::Form12
                                                : windows::Form13;
    auto* id = control<QLineEdit>(window, "Text1");
    print(QStringLiteral("REVIEW %1 %2").arg(exam).arg(visible(window) && id ? id->text() : "-"));
    press(window, "cmdEnd");
}

void progressWindow() {
    trigger("mnuProgress");
    auto* window = Forms::findAs<progress::frmProgress>(windows::frmProgress);
    if (window == nullptr || !window->isVisible()) {
        print(QStringLiteral("PROGRESS not shown"));
        return;
    }
    const auto* attempts = window->findChild<QTableView*>(QStringLiteral("grdAttempts"));
    print(QStringLiteral("PROGRESS %1 %2 | %3")
              .arg(showingName(window->showing()))
              .arg(attempts->model()->rowCount())
              .arg(oneLine(window->findChild<QLabel*>(QStringLiteral("lblStatus"))->text())));
    press(windows::frmProgress, "cmdClose");
}

void drillAFew() {
    trigger("mnuDrill");
    auto* setup = Forms::findAs<drill::frmDrillSetup>(windows::frmDrillSetup);
    if (setup == nullptr || !setup->isVisible()) {
        print(QStringLiteral("SETUP not shown"));
        return;
    }
    print(QStringLiteral("SETUP %1")
              .arg(oneLine(setup->findChild<QLabel*>(QStringLiteral("lblMatching"))->text())));
    press(windows::frmDrillSetup, "cmdStart");
    auto* window = Forms::findAs<drill::frmDrill>(windows::frmDrill);
    if (window == nullptr || !window->isVisible()) {
        print(QStringLiteral("DRILL not shown"));
        return;
    }
    for (const char* choice : {"Option1", "chkChoice1"}) {
        auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(choice));
        if (button != nullptr && button->isVisible()) {
            button->click();
            break;
        }
    }
    press(windows::frmDrill, "cmdCheck");
    const auto* notKept = window->findChild<QLabel*>(QStringLiteral("lblNotStored"));
    print(QStringLiteral("DRILL %1 | %2")
              .arg(window->findChild<QLabel*>(QStringLiteral("lblVerdict"))->text(),
                   notKept->isVisible() ? oneLine(notKept->text()) : QString()));
    press(windows::frmDrill, "cmdEndDrill");
    press(windows::frmDrill, "cmdClose");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::cout << "FAILED usage: read_only_reader <folder>" << std::endl;
        return 2;
    }
    auto scripted = std::make_unique<testing_support::ScriptedDesktop>();
    testing_support::ScriptedDesktop& desktop = *scripted;
    platform::setDesktop(std::move(scripted));
    platform::Ticker::setManual(true);

    session::ExamSession session;
    Module2::Main(session);
    for (int exam = 1; exam <= 3; ++exam)
        review(exam);
    progressWindow();
    // End Drill asks first while questions remain: that question is the drill's own, not a
    // fault, so it is answered and left out of the boxes counted.
    desktop.messageAnswers.push_back(platform::Desktop::Button::Yes);
    drillAFew();
    auto& shown = desktop.messages;
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [](const auto& message) {
                                   return message.text.startsWith(
                                       QStringLiteral("End the drill now?"));
                               }),
                shown.end());
    print(QStringLiteral("MESSAGES %1").arg(messages(desktop)));

    desktop.messages.clear();
    desktop.inputAnswers.push_back(QStringLiteral("Reader"));
    trigger("mnuExamsub1");
    press(windows::frmSplash, "Command1");
    press(windows::Dialog, "OKButton");
    print(QStringLiteral("EXAM %1 | %2")
              .arg(visible(windows::Form211) ? "opened" : "refused",
                   desktop.messages.empty() ? QString() : oneLine(desktop.messages[0].text)));
    Forms::discardAll();
    QApplication::processEvents();
    print(QStringLiteral("DONE"));
    return 0;
}
