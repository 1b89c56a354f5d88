#pragma once

#include "ScriptedDesktop.h"

#include "platform/FormId.h"
#include "session/ExamSession.h"

#include <QDir>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace platform {
// Window ids in test messages and traces.
inline std::ostream& operator<<(std::ostream& out, FormId id) {
    return out << id.latin1();
}
} // namespace platform

class QPoint;
class QWidget;

namespace testing_support {

// What a tool tip shows the user: its text as read (markup drawn, not spelled out) and the
// size of its window.
struct ShownToolTip {
    QString text;
    QSize size;
};

// The tool tip of a widget when the pointer rests at `at` (widget coordinates); an empty
// text when none is shown. The tip is hidden again afterwards.
ShownToolTip shownToolTip(QWidget* widget, const QPoint& at);

// Base fixture for tests that drive windows: a scripted desktop, manual clock ticks, a
// fresh session that every window is registered with, and a fresh temporary working
// folder (where the program looks for its question bank).
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedDesktop& desktop() { return *desktop_; }
    session::ExamSession& session() { return session_; }
    // Puts the session in the state an ExamMode code names, as the menus would: 1 to 3 a
    // practice exam, 11, 22 or 33 a review, 0 none.
    void setExamMode(int code);
    // From now until the test ends, message and input boxes are Qt's real dialogs, each
    // running its own event loop as in the program; the scripted desktop waits aside.
    void useRealDesktop();
    QString workDir() const { return workDir_.path(); }
    // Lets queued events, deferred deletes and animated clicks run.
    static void settle(int milliseconds = 0);

private:
    session::ExamSession session_;
    QTemporaryDir workDir_;
    QString previousDir_;
    ScriptedDesktop* desktop_ = nullptr;
    std::unique_ptr<platform::Desktop> previousDesktop_;
    std::unique_ptr<platform::Desktop> scriptedAside_;
};

} // namespace testing_support
