// Every window the program maximises is maximised on a real desktop, at every opening:
// the window manager's own record (_NET_WM_STATE) says so.
#include "DesktopTest.h"

#include "platform/Forms.h"
#include "session/Windows.h"

#include <iostream>

namespace {

namespace Forms = platform::Forms;
using desktop_test::ManagedWindow;
using desktop_test::settledWindow;
using platform::FormId;

constexpr int kOpenings = 10;

class MaximisedWindowsTest : public desktop_test::DesktopTest {
protected:
    // Whether the window manager keeps the window maximised once it has settled.
    static bool maximised(FormId id, int opening) {
        QWidget* window = Forms::find(id);
        if (window == nullptr || !window->isVisible()) {
            ADD_FAILURE() << id << " is not shown at opening " << opening;
            return false;
        }
        const ManagedWindow seen = settledWindow(*window);
        EXPECT_TRUE(seen.maximised()) << id << " at opening " << opening << ": " << seen << ", "
                                      << window->width() << " x " << window->height();
        return seen.maximised();
    }
};

TEST_F(MaximisedWindowsTest, TheExamWindowOpensMaximisedAtEveryLaunch) {
    int maximisedOpenings = 0;
    for (int opening = 1; opening <= kOpenings; ++opening) {
        // The launch as the candidate goes through it: the notice's OK opens the exam,
        // and the main window goes.
        setExamMode(1);
        Forms::show(windows::Dialog);
        click(windows::Dialog, "OKButton");
        maximisedOpenings += maximised(windows::Form211, opening) ? 1 : 0;
        // The exam ends; the main window comes back.
        Forms::unload(windows::Form211);
        Forms::show(windows::Form1);
        settle();
    }
    std::cout << "Form211 launched: maximised at " << maximisedOpenings << " of " << kOpenings
              << " openings\n";
}

// A window is hidden while another is in front and shown again when the candidate comes
// back; coming back at once (a key pressed twice, a box answered at once, a busy machine
// where the window manager lags) it is shown again before the window manager has
// finished hiding it.
TEST_F(MaximisedWindowsTest, EveryMaximisedWindowComesBackMaximisedWhenShownAgainAtOnce) {
    int openings = 0;
    int maximisedOpenings = 0;
    for (const desktop_test::Road& road : maximisedWindows()) {
        road.bringUp();
        int maximisedHere = maximised(road.window, 1) ? 1 : 0;
        for (int opening = 2; opening <= kOpenings; ++opening) {
            Forms::hide(road.window);
            Forms::show(road.window);
            maximisedHere += maximised(road.window, opening) ? 1 : 0;
        }
        std::cout << road.window << ": maximised at " << maximisedHere << " of " << kOpenings
                  << " openings\n";
        openings += kOpenings;
        maximisedOpenings += maximisedHere;
        Forms::hide(road.window);
    }
    std::cout << "All windows: maximised at " << maximisedOpenings << " of " << openings
              << " openings\n";
}

} // namespace
