// Shift with a choice's key as an X server delivers it: on a US layout Shift with the "1" key
// types "!", and the exam window still takes it as Shift+1 and strikes choice A out; the
// digit alone still chooses, and Shift with a letter strikes out as well. The key events
// come from the X server (sent to the window), not made up inside the program.
#include "DesktopTest.h"

#include "exam/Form211.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace Forms = platform::Forms;

namespace {

class StrikeKeysTest : public desktop_test::DesktopTest {
protected:
    static xcb_connection_t* connection() {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 == nullptr ? nullptr : x11->connection();
    }
    // The key code that types `keysym` without Shift in the server's keyboard map.
    static xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        xcb_connection_t* x = connection();
        const xcb_setup_t* setup = xcb_get_setup(x);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            x, xcb_get_keyboard_mapping(x, setup->min_keycode, static_cast<uint8_t>(count)),
            nullptr);
        if (map == nullptr)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        xcb_keycode_t found = 0;
        for (int code = 0; code < count && found == 0; ++code) {
            if (syms[code * map->keysyms_per_keycode] == keysym)
                found = static_cast<xcb_keycode_t>(setup->min_keycode + code);
        }
        std::free(map);
        return found;
    }
    // A key press and release sent by the X server to the window, Shift held or not.
    static void pressKey(QWidget* window, xcb_keycode_t code, bool shift) {
        xcb_connection_t* x = connection();
        const auto target = static_cast<xcb_window_t>(window->winId());
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        for (const uint8_t type : {uint8_t{XCB_KEY_PRESS}, uint8_t{XCB_KEY_RELEASE}}) {
            xcb_key_press_event_t event;
            std::memset(&event, 0, sizeof event);
            event.response_type = type;
            event.detail = code;
            event.time = XCB_CURRENT_TIME;
            event.root = screen->root;
            event.event = target;
            event.child = XCB_NONE;
            event.same_screen = 1;
            event.state = shift ? XCB_MOD_MASK_SHIFT : 0;
            const uint32_t mask =
                type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
            xcb_send_event(x, 0, target, mask, reinterpret_cast<const char*>(&event));
        }
        xcb_flush(x);
    }
    template <class T> static T* part(const char* name) {
        return Forms::find(windows::Form211)->findChild<T*>(QString::fromLatin1(name));
    }
    static bool struck(int k) {
        const char* const texts[] = {"text2(1)", "text2(2)", "text2(4)", "text2(5)"};
        return part<QPlainTextEdit>(texts[k - 1])->font().strikeOut();
    }
    // The exam window alone on the screen and holding the keyboard, on a multiple-answer
    // question, so that every choice can be ticked on its own.
    exam::Form211* openOnAMultipleAnswerQuestion() {
        // As the notice window's OK does: the main window goes.
        setExamMode(1);
        auto* exam = Forms::showAs<exam::Form211>(windows::Form211);
        if (exam == nullptr)
            return nullptr;
        Forms::find(windows::Form1)->hide();
        exam->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(exam));
        // Past the single-answer questions.
        for (int step = 0; step < 71 && part<QRadioButton>("Option1")->isVisible(); ++step)
            part<QPushButton>("CmdNextQ")->click();
        EXPECT_FALSE(part<QRadioButton>("Option1")->isVisible());
        part<QPlainTextEdit>("text2(0)")->setFocus();
        // The keys go to the window that has the keyboard: the X server's focus and Qt's
        // active window agree on the exam window before any is sent.
        const bool holdsTheKeyboard = QTest::qWaitFor(
            [exam] {
                xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(
                    connection(), xcb_get_input_focus(connection()), nullptr);
                const bool ours =
                    focus != nullptr && focus->focus == static_cast<xcb_window_t>(exam->winId());
                std::free(focus);
                return ours && QApplication::activeWindow() == exam;
            },
            10000);
        EXPECT_TRUE(holdsTheKeyboard);
        return holdsTheKeyboard ? exam : nullptr;
    }
    static bool chosen(int k) {
        const QByteArray check = "Check" + QByteArray::number(k);
        return part<QCheckBox>(check.constData())->isChecked();
    }
};

TEST_F(StrikeKeysTest, ShiftWithTheDigitKeyStrikesOutAndTheDigitAloneChooses) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || connection() == nullptr)
        GTEST_SKIP() << "not on an X screen";
    const xcb_keycode_t one = keycodeOf(0x31);     // "1"
    const xcb_keycode_t two = keycodeOf(0x32);     // "2"
    const xcb_keycode_t letterB = keycodeOf(0x62); // "b"
    ASSERT_NE(one, 0);
    ASSERT_NE(two, 0);
    ASSERT_NE(letterB, 0);

    exam::Form211* exam = openOnAMultipleAnswerQuestion();
    ASSERT_NE(exam, nullptr);

    pressKey(exam, one, true);
    EXPECT_TRUE(QTest::qWaitFor([] { return struck(1); }, 5000));
    EXPECT_FALSE(chosen(1));
    pressKey(exam, letterB, true);
    EXPECT_TRUE(QTest::qWaitFor([] { return struck(2); }, 5000));
    EXPECT_FALSE(chosen(2));
    pressKey(exam, two, false);
    EXPECT_TRUE(QTest::qWaitFor([] { return chosen(2); }, 5000));
    EXPECT_TRUE(struck(2));
    pressKey(exam, one, true);
    EXPECT_TRUE(QTest::qWaitFor([] { return !struck(1); }, 5000));
    EXPECT_FALSE(chosen(1));
}

// Where a digit needs Shift (French AZERTY: the key of "1" types "&" alone), Shift with that
// key types the digit, which chooses as it always has; Shift with a letter strikes out.
TEST_F(StrikeKeysTest, OnALayoutWhoseDigitsNeedShiftTheDigitStillChooses) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || connection() == nullptr)
        GTEST_SKIP() << "not on an X screen";
    QProcess layout;
    layout.start(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("fr")});
    if (!layout.waitForFinished(10000) || layout.exitCode() != 0)
        GTEST_SKIP() << "the keyboard layout cannot be changed here";
    const xcb_keycode_t one = keycodeOf(0x26);     // "&", "1" with Shift
    const xcb_keycode_t letterB = keycodeOf(0x62); // "b"
    ASSERT_NE(one, 0);
    ASSERT_NE(letterB, 0);
    exam::Form211* exam = openOnAMultipleAnswerQuestion();
    ASSERT_NE(exam, nullptr);

    pressKey(exam, one, true);
    EXPECT_TRUE(QTest::qWaitFor([] { return chosen(1); }, 5000));
    EXPECT_FALSE(struck(1));
    pressKey(exam, letterB, true);
    EXPECT_TRUE(QTest::qWaitFor([] { return struck(2); }, 5000));
    EXPECT_FALSE(chosen(2));

    layout.start(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")});
    layout.waitForFinished(10000);
}

} // namespace
