#pragma once

// Shared by the desktop tests, which run on a real X screen with a window manager
// (tests/desktop/run-under-wm.sh): what the window manager says of a window, read from
// the X server as any other client reads it, and waiting until it has made up its mind.

#include "BankRecipe.h"
#include "GuiTest.h"

#include "platform/ElidedLabel.h"
#include "platform/Forms.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace desktop_test {

// A top-level window as the window manager keeps it.
struct ManagedWindow {
    bool mapped = false; // managed and shown (WM_STATE Normal)
    QStringList states;  // _NET_WM_STATE, without its prefix: MAXIMIZED_VERT, ...

    bool maximised() const {
        return mapped && states.contains(QStringLiteral("MAXIMIZED_VERT")) &&
               states.contains(QStringLiteral("MAXIMIZED_HORZ"));
    }
    bool operator==(const ManagedWindow& other) const {
        return mapped == other.mapped && states == other.states;
    }
};

inline std::ostream& operator<<(std::ostream& out, const ManagedWindow& window) {
    return out << (window.mapped ? "mapped" : "not mapped") << " ["
               << window.states.join(QLatin1Char(' ')).toStdString() << "]";
}

// The window's WM_STATE and _NET_WM_STATE as xprop reads them from the X server.
inline ManagedWindow managedWindow(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("-notype"),
                 QStringLiteral("WM_STATE"), QStringLiteral("_NET_WM_STATE")});
    ManagedWindow seen;
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return seen;
    const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    seen.mapped = out.contains(QStringLiteral("window state: Normal"));
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("_NET_WM_STATE = ")))
            continue;
        for (QString atom : line.mid(16).split(QLatin1Char(','), Qt::SkipEmptyParts))
            seen.states << atom.trimmed().remove(QStringLiteral("_NET_WM_STATE_"));
    }
    return seen;
}

// Waits until the window manager has settled on the window: maximised, or mapped and
// unchanged for `settled` (the window manager maximises a window when it maps it, or at
// once when asked later). Events are processed meanwhile, as in the program.
inline ManagedWindow settledWindow(const QWidget& window,
                                   std::chrono::milliseconds settled = std::chrono::seconds(3),
                                   std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point since = start;
    ManagedWindow last = managedWindow(window);
    while (Clock::now() - start < limit) {
        QTest::qWait(20);
        const ManagedWindow now = managedWindow(window);
        if (!(now == last))
            since = Clock::now();
        last = now;
        if (last.maximised() || (last.mapped && Clock::now() - since >= settled))
            break;
    }
    // Once maximised, it must stay so while the program goes on with what follows a showing.
    if (last.maximised()) {
        QTest::qWait(200);
        last = managedWindow(window);
    }
    return last;
}

// A control by its object name, else its class, for a failure message.
inline std::string controlName(const QWidget& control) {
    return control.objectName().isEmpty() ? std::string(control.metaObject()->className())
                                          : control.objectName().toStdString();
}

// Inside a scroll area (its viewport), where the candidate scrolls to reach it.
inline bool insideScrollArea(const QWidget& control, const QWidget& window) {
    for (const QWidget* w = control.parentWidget(); w != nullptr && w != &window;
         w = w->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(w) != nullptr)
            return true;
    }
    return false;
}

// A one-line text that must be shown whole: a button's or an unwrapped label's (an
// elided label shortens its text on purpose).
inline bool textMustFit(const QWidget& control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return !button->text().isEmpty();
    const auto* label = qobject_cast<const QLabel*>(&control);
    return label != nullptr && !label->wordWrap() && !label->text().isEmpty() &&
           qobject_cast<const platform::ElidedLabel*>(&control) == nullptr;
}

// Saves a picture of the window when CORVANTI_SHOTS names a folder.
inline void saveShot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("CORVANTI_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name)));
}

// A window of the program and how the candidate brings it up.
struct Road {
    platform::FormId window;
    std::function<void()> bringUp;
};

// The program started over a bank with full exams (examMix), and every window it
// maximises, reached one after another as the candidate would reach it.
class DesktopTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        testing_support::makeBank(workDir(), testing_support::BankRecipe::examMix());
        Module2::Main(session());
    }

    static void click(platform::FormId form, const char* button) {
        QWidget* window = platform::Forms::find(form);
        ASSERT_NE(window, nullptr) << form;
        auto* pressed = window->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(pressed, nullptr) << button;
        pressed->click();
    }

    // In this order each road finds what it needs left by the one before (the exam
    // window before its show-answer window, the score sheet before its wrong answers).
    std::vector<Road> maximisedWindows() {
        namespace Forms = platform::Forms;
        const auto show = [](platform::FormId id) { return [id] { Forms::show(id); }; };
        return {
            {windows::Form1, show(windows::Form1)},
            {windows::Form211,
             [this] {
                 setExamMode(1);
                 Forms::show(windows::Form211);
             }},
            {windows::Form5, [] { click(windows::Form211, "Command1"); }},
            {windows::frmItemReview,
             [] {
                 Forms::show(windows::Form211);
                 click(windows::Form211, "cmdReviewItems");
             }},
            {windows::Form2C, show(windows::Form2C)},
            {windows::Form3,
             [this] {
                 Forms::unload(windows::frmItemReview);
                 Forms::unload(windows::Form211);
                 setExamMode(1);
                 Forms::show(windows::Form3);
             }},
            {windows::Form41, [] { click(windows::Form3, "CmdAnswers"); }},
            {windows::Form42,
             [this] {
                 setExamMode(2);
                 session().openWrongAnswers(2);
                 Forms::show(windows::Form42);
             }},
            {windows::Form43,
             [this] {
                 setExamMode(3);
                 session().openWrongAnswers(3);
                 Forms::show(windows::Form43);
             }},
            {windows::Form11,
             [this] {
                 setExamMode(11);
                 Forms::show(windows::Form11);
             }},
            {windows::Form12,
             [this] {
                 setExamMode(22);
                 Forms::show(windows::Form12);
             }},
            {windows::Form13,
             [this] {
                 setExamMode(33);
                 Forms::show(windows::Form13);
             }},
            {windows::Form31, show(windows::Form31)},
            {windows::Form32, show(windows::Form32)},
            {windows::Form33, show(windows::Form33)},
            {windows::Form34, show(windows::Form34)},
            {windows::frmProgress, show(windows::frmProgress)},
            {windows::frmDrillSetup, show(windows::frmDrillSetup)},
            {windows::frmDrill, [] { click(windows::frmDrillSetup, "cmdStart"); }},
        };
    }
};

} // namespace desktop_test
