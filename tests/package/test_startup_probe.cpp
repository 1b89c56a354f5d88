#include "GuiTest.h"

#include "platform/Forms.h"
#include "session/Windows.h"
#include "shell/Module2.h"
#include "shell/StartupProbe.h"

#include <QByteArray>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <optional>

using platform::Forms::find;
using shell::StartupProbe;

namespace {

// The start-up probe ends the program (through the desktop's quit, which the scripted
// desktop counts) once the main window has been exposed, and only when asked to.
class StartupProbeTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (qEnvironmentVariableIsSet(StartupProbe::environmentVariable))
            previousValue_ = qgetenv(StartupProbe::environmentVariable);
    }
    void TearDown() override {
        delete probe_.data();
        if (previousValue_)
            qputenv(StartupProbe::environmentVariable, *previousValue_);
        else
            qunsetenv(StartupProbe::environmentVariable);
        GuiTest::TearDown();
    }

    void install(const char* value) {
        if (value == nullptr)
            qunsetenv(StartupProbe::environmentVariable);
        else
            qputenv(StartupProbe::environmentVariable, value);
        probe_ = StartupProbe::installIfRequested();
    }

    // Long enough for any expose event and the quit queued behind it.
    static void letEventsRun() { settle(200); }

    QPointer<StartupProbe> probe_;

private:
    std::optional<QByteArray> previousValue_;
};

TEST_F(StartupProbeTest, EndsTheProgramOnceTheMainWindowIsExposed) {
    install("1");
    ASSERT_FALSE(probe_.isNull());
    EXPECT_EQ(desktop().quitCalls, 0);

    Module2::Main(session());
    QWidget* mainWindow = find(windows::Form1);
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(desktop().quitCalls, 0) << "not before the window was exposed";

    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop().quitCalls > 0; }, 5000));
    EXPECT_EQ(desktop().quitCalls, 1);
    // The program's own end: every window dropped, as Exam > Exit does.
    EXPECT_TRUE(platform::Forms::loadedForms().isEmpty());
}

TEST_F(StartupProbeTest, FiresOnlyOnce) {
    install("1");
    Module2::Main(session());
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop().quitCalls > 0; }, 5000));

    // With the scripted desktop the program goes on; showing the main window again must
    // not end it a second time.
    platform::Forms::show(windows::Form1);
    letEventsRun();
    EXPECT_EQ(desktop().quitCalls, 1);
}

TEST_F(StartupProbeTest, IgnoresOtherWindows) {
    install("1");
    platform::Forms::show(windows::frmAbout);
    letEventsRun();
    EXPECT_EQ(desktop().quitCalls, 0);
    EXPECT_TRUE(platform::Forms::isLoaded(windows::frmAbout));

    Module2::Main(session());
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop().quitCalls > 0; }, 5000));
}

TEST_F(StartupProbeTest, DoesNothingUnlessAskedForExactly) {
    for (const char* value : {static_cast<const char*>(nullptr), "", "0", "yes", "11"}) {
        SCOPED_TRACE(value == nullptr ? "unset" : value);
        install(value);
        EXPECT_TRUE(probe_.isNull());
    }

    Module2::Main(session());
    letEventsRun();
    EXPECT_EQ(desktop().quitCalls, 0);
    ASSERT_NE(find(windows::Form1), nullptr);
    EXPECT_TRUE(find(windows::Form1)->isVisible());
}

} // namespace
