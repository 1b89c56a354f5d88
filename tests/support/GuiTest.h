#pragma once

#include "ScriptedDesktop.h"

#include "platform/FormId.h"
#include "session/ExamSession.h"

#include <QDir>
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

namespace testing_support {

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
    QString workDir() const { return workDir_.path(); }
    // Lets queued events, deferred deletes and animated clicks run.
    static void settle(int milliseconds = 0);

private:
    session::ExamSession session_;
    QTemporaryDir workDir_;
    QString previousDir_;
    ScriptedDesktop* desktop_ = nullptr;
    std::unique_ptr<platform::Desktop> previousDesktop_;
};

} // namespace testing_support
