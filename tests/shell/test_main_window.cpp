/*
 * Tests the main window as Module2::Main leaves it after start-up: its title and maximised state,
 * how it comes back after a hide and show through platform::Forms, the exact menu tree with
 * captions and access keys, and the ways to quit. The desktop() fixture records each message box
 * and quit call. It answers boxes from messageAnswers in queue order, so each test queues its
 * answers before it triggers Exit or closes the frame. It then checks what was asked and whether
 * the program ended.
 */
#include "GuiTest.h"

#include "platform/Forms.h"
#include "session/Windows.h"
#include "shell/Form1.h"
#include "shell/Module2.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using platform::Desktop;
using platform::Forms::find;

namespace {

// A plain form that only the Yes-exit test registers, so that a hidden but loaded window exists
// besides Form1 when the program quits.
constexpr platform::FormId kHiddenHelper{"HiddenHelper"};

class MainWindowTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The window is not built here: start-up runs against the test session and the form is
        // then looked up, so each test sees it exactly as start-up leaves it.
        Module2::Main(session());
        form1 = qobject_cast<shell::Form1*>(find(windows::Form1));
        // Stops the test in SetUp, before any test body dereferences a null form1.
        ASSERT_NE(form1, nullptr);
    }

    // Looked up on each call rather than kept in a field.
    QMenuBar* menuBar() const { return form1->findChild<QMenuBar*>(); }

    shell::Form1* form1 = nullptr;
};

// name is compared with the action's objectName and caption with its text; the pair {"", ""}
// stands for a separator, whose name and text are both empty.
struct MenuItem {
    const char* name;
    const char* caption;
};

TEST_F(MainWindowTest, StartsMaximisedWithTheProgramTitle) {
    EXPECT_TRUE(form1->isVisible());
    EXPECT_EQ(form1->windowTitle(), QStringLiteral("Corvanti"));
    EXPECT_TRUE(form1->windowState() & Qt::WindowMaximized);
    // Start-up touches no question bank: the working folder holds none.
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(MainWindowTest, ComesBackMaximisedAfterATaskAlsoWhenTheUserHadRestoredIt) {
    // Each pass starts from a state that is not maximised; hiding and showing through
    // platform::Forms must still return the window maximised.
    for (const Qt::WindowState left : {Qt::WindowNoState, Qt::WindowMinimized}) {
        form1->setWindowState(left);           // the user restores or minimises it
        platform::Forms::hide(windows::Form1); // a task starts
        platform::Forms::show(windows::Form1); // and ends
        // Streaming the state names the failing pass in the message.
        EXPECT_TRUE(form1->isVisible()) << left;
        EXPECT_EQ(form1->windowState(), Qt::WindowMaximized) << left;
    }
    // Shown again while it is visible, it stays as the user left it.
    form1->setWindowState(Qt::WindowNoState);
    platform::Forms::show(windows::Form1);
    EXPECT_EQ(form1->windowState(), Qt::WindowNoState);
}

TEST_F(MainWindowTest, MenuTreeHasTheExactCaptionsInOrder) {
    // Outer entries are the menu-bar menus in order, and inner lists are their items in order. "&"
    // marks the access key, so the first two exams share x and the third uses a.
    const std::vector<std::pair<MenuItem, std::vector<MenuItem>>> expected = {
        {{"mnuExam", "&Exam"},
         {{"mnuExamsub1", "Kortane+ Practice E&xam #1"},
          {"mnuExamsub2", "Kortane+ Practice E&xam #2"},
          {"mnuExamsub3", "Kortane+ Practice Ex&am #3"},
          {"mnuFileSubExit", "&Exit"}}},
        {{"mnuFile", "&Review"},
         {{"menuFileSubExam1", "Re&view Exam #1"},
          {"menuFileSubExam2", "Rev&iew Exam #2"},
          {"menuFileSubExam3", "Revi&ew Exam #3"},
          // After the original items: a separator, the progress history and the drill.
          {"", ""},
          {"mnuProgress", "&Progress..."},
          {"mnuDrill", "&Drill..."}}},
        {{"mnuhelp", "&Help"},
         {{"mnuHelpsubNavigate", "&Navigation"},
          {"mnuHelpSubCer", "&Certification"},
          {"mnuhelpsubmnureadme", "&Read Me"},
          {"mnuhelpsubmnuorder", "&Ordering"},
          {"mnuHelpsubCertification", "&About "}}},
    };
    const QList<QAction*> menus = menuBar()->actions();
    // The count is asserted first so that the indexing below stays in range; the same holds for
    // the items.
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
    for (size_t m = 0; m < expected.size(); ++m) {
        QAction* menuAction = menus[static_cast<qsizetype>(m)];
        EXPECT_EQ(menuAction->objectName(), QLatin1String(expected[m].first.name));
        EXPECT_EQ(menuAction->text(), QString::fromUtf8(expected[m].first.caption));
        const QList<QAction*> items = menuAction->menu()->actions();
        const auto& wanted = expected[m].second;
        ASSERT_EQ(items.size(), static_cast<qsizetype>(wanted.size()));
        for (size_t i = 0; i < wanted.size(); ++i) {
            QAction* item = items[static_cast<qsizetype>(i)];
            EXPECT_EQ(item->objectName(), QLatin1String(wanted[i].name));
            EXPECT_EQ(item->text(), QString::fromUtf8(wanted[i].caption));
            // Every item, separators included, must be enabled and visible and carry no shortcut,
            // so the keyboard reaches items only through access keys.
            EXPECT_TRUE(item->isEnabled());
            EXPECT_TRUE(item->isVisible());
            EXPECT_TRUE(item->shortcut().isEmpty());
        }
    }
}

// When two items share an access key, a press moves the highlight to the next of them instead of
// triggering one: the first X selects Exam #1 and the second selects Exam #2.
TEST_F(MainWindowTest, SharedAccessKeyXReachesBothFirstExams) {
    QMenu* examMenu = form1->findChild<QMenu*>(QStringLiteral("mnuExam"));
    ASSERT_NE(examMenu, nullptr);
    examMenu->popup(form1->mapToGlobal(QPoint(0, 0)));
    // Key events sent before the popup is exposed would be lost.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(examMenu));
    QTest::keyClick(examMenu, Qt::Key_X);
    ASSERT_NE(examMenu->activeAction(), nullptr);
    EXPECT_EQ(examMenu->activeAction()->objectName(), QStringLiteral("mnuExamsub1"));
    QTest::keyClick(examMenu, Qt::Key_X);
    ASSERT_NE(examMenu->activeAction(), nullptr);
    EXPECT_EQ(examMenu->activeAction()->objectName(), QStringLiteral("mnuExamsub2"));
    // Closed so the popup does not outlive the test's window.
    examMenu->close();
}

TEST_F(MainWindowTest, ExitAnsweredNoKeepsTheProgramRunning) {
    // The single queued No is used up by the quit question.
    desktop().messageAnswers.push_back(Desktop::Button::No);
    form1->findChild<QAction*>(QStringLiteral("mnuFileSubExit"))->trigger();

    ASSERT_EQ(desktop().messages.size(), 1U);
    const Desktop::Message& asked = desktop().messages.front();
    EXPECT_EQ(asked.text, QStringLiteral("Do you really want to Quit?"));
    EXPECT_EQ(asked.title, QStringLiteral("Corvanti"));
    EXPECT_EQ(asked.buttons, Desktop::Buttons::YesNo);
    EXPECT_EQ(asked.icon, Desktop::Icon::Warning);
    // Yes is the default button, so Enter on the question quits.
    EXPECT_EQ(asked.defaultButton, Desktop::Button::Yes);
    EXPECT_EQ(desktop().quitCalls, 0);
    EXPECT_TRUE(form1->isVisible());
    EXPECT_TRUE(platform::Forms::isLoaded(windows::Form1));
}

TEST_F(MainWindowTest, ExitAnsweredYesEndsTheProgramWithHiddenWindowsLoaded) {
    platform::Forms::registerForm(kHiddenHelper,
                                  [] { return std::make_unique<platform::Form>(kHiddenHelper); });
    // Show then hide leaves the helper loaded but hidden.
    platform::Forms::show(kHiddenHelper);
    platform::Forms::hide(kHiddenHelper);
    ASSERT_TRUE(platform::Forms::isLoaded(kHiddenHelper));

    desktop().messageAnswers.push_back(Desktop::Button::Yes);
    form1->findChild<QAction*>(QStringLiteral("mnuFileSubExit"))->trigger();

    EXPECT_EQ(desktop().quitCalls, 1);
    // A Yes unloads every form, hidden ones included, by the time trigger returns.
    EXPECT_TRUE(platform::Forms::loadedForms().isEmpty());
    // The QPointer nulls itself once the window is deleted; settle() runs the pending events so
    // that a deletion which waits for the event loop can happen.
    QPointer<shell::Form1> gone(form1);
    settle();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(MainWindowTest, FrameCloseAsksTheExitQuestion) {
    // One answer for each close: the first close is refused and the second quits.
    desktop().messageAnswers = {Desktop::Button::No, Desktop::Button::Yes};
    form1->close();
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_EQ(desktop().messages[0].text, QStringLiteral("Do you really want to Quit?"));
    EXPECT_TRUE(form1->isVisible());
    EXPECT_EQ(desktop().quitCalls, 0);

    form1->close();
    EXPECT_EQ(desktop().quitCalls, 1);
}

TEST_F(MainWindowTest, ExitFromTheKeyboardThroughAccessKeys) {
    desktop().messageAnswers.push_back(Desktop::Button::No);
    // Alt+E reaches the menu bar only while the window is active.
    QApplication::setActiveWindow(form1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1));
    QTest::keyClick(form1, Qt::Key_E, Qt::AltModifier);
    QMenu* examMenu = form1->findChild<QMenu*>(QStringLiteral("mnuExam"));
    // The menu opens through the event loop, so the test waits up to 2000 ms for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return examMenu->isVisible(); }, 2000));
    // "&Exit" shares no key with the other items of the Exam menu.
    QTest::keyClick(examMenu, Qt::Key_E);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop().messages.empty(); }, 2000));
    EXPECT_EQ(desktop().messages[0].text, QStringLiteral("Do you really want to Quit?"));
}

} // namespace
