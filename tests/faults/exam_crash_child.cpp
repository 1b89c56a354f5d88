// A second copy of the program for the fault tests. In the folder given it takes a
// practice exam through the windows as a candidate would (offscreen, the name prompt
// answered through the desktop seam): it marks choice 1 of the first question, moves on,
// which stores that mark, marks choice 2 of the second question, which stays pending,
// prints "READY <first ID> <second ID>" and waits, to be killed or left running.
//
//   exam_crash_child <folder> [<exam>]
#include "ScriptedDesktop.h"

#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "shell/Module2.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <iostream>

namespace {

namespace Forms = platform::Forms;

template <class T> T* control(const char* window, const char* name) {
    platform::Form* form = Forms::find(QString::fromLatin1(window));
    return form == nullptr ? nullptr : form->findChild<T*>(QString::fromLatin1(name));
}

bool press(const char* window, const char* button) {
    auto* control_ = control<QPushButton>(window, button);
    if (control_ == nullptr)
        return false;
    QTest::mouseClick(control_, Qt::LeftButton);
    return true;
}

// Choice k of the current question, by option button or check box as it is shown.
void mark(int k) {
    auto* option = control<QRadioButton>("Form211", QStringLiteral("Option%1").arg(k).toLatin1());
    auto* check = control<QCheckBox>("Form211", QStringLiteral("Check%1").arg(k).toLatin1());
    QTest::mouseClick(option->isVisible() ? static_cast<QWidget*>(option) : check, Qt::LeftButton);
}

QString shownId() {
    return control<QLineEdit>("Form211", "Text1")->text();
}

int fail(const testing_support::ScriptedDesktop& desktop, const char* step) {
    std::cout << "FAILED " << step;
    for (const auto& message : desktop.messages)
        std::cout << " | " << message.text.toStdString();
    std::cout << std::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::cout << "FAILED usage: exam_crash_child <folder> [<exam>]" << std::endl;
        return 2;
    }
    const int exam = argc > 2 ? QByteArray(argv[2]).toInt() : 1;

    auto scripted = std::make_unique<testing_support::ScriptedDesktop>();
    testing_support::ScriptedDesktop& desktop = *scripted;
    platform::setDesktop(std::move(scripted));
    // The clock is not what this copy is for; it keeps its time still.
    platform::Ticker::setManual(true);
    desktop.inputAnswers.push_back(QStringLiteral("Second Copy"));

    Module2::Main();
    platform::Form* main = Forms::find(QStringLiteral("Form1"));
    main->findChild<QAction*>(QStringLiteral("mnuExamsub%1").arg(exam))->trigger();
    if (!press("frmSplash", "Command1") || !press("Dialog", "OKButton"))
        return fail(desktop, "launch");
    platform::Form* window = Forms::find(QStringLiteral("Form211"));
    if (window == nullptr || !window->isVisible())
        return fail(desktop, "exam window");

    const QString first = shownId();
    mark(1);
    press("Form211", "CmdNextQ");
    const QString second = shownId();
    mark(2);
    if (!desktop.messages.empty() || first == second)
        return fail(desktop, "marking");

    std::cout << "READY " << first.toStdString() << ' ' << second.toStdString() << std::endl;
    return QApplication::exec();
}
