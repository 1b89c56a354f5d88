#pragma once

#include "ScriptedDesktop.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

// Base fixture for tests that drive windows: a scripted desktop, manual clock ticks,
// the shared state unset, every window registered, and a fresh temporary working
// folder (where the program looks for its question bank).
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedDesktop& desktop() { return *desktop_; }
    // From now until the test ends, message and input boxes are Qt's real dialogs, each
    // running its own event loop as in the program; the scripted desktop waits aside.
    void useRealDesktop();
    QString workDir() const { return workDir_.path(); }
    // Lets queued events, deferred deletes and animated clicks run.
    static void settle(int milliseconds = 0);

private:
    QTemporaryDir workDir_;
    QString previousDir_;
    ScriptedDesktop* desktop_ = nullptr;
    std::unique_ptr<platform::Desktop> previousDesktop_;
    std::unique_ptr<platform::Desktop> scriptedAside_;
};

} // namespace testing_support
