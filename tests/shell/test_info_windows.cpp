/*
 * Tests the main window's Help menu: the four text windows and the About box. SetUp runs
 * Module2::Main, then every test triggers Form1's menu actions by object name and looks the window
 * up with Forms::find. The textWindows() table drives the checks on captions, text boxes,
 * headings, links and the Return button. Text windows are hidden by Return and reused on the next
 * opening; the About box is unloaded by OK, Enter or Escape and built again. Opened links and
 * message boxes are read back from the fixture's desktop() record.
 */
#include "GuiTest.h"

#include "data/ExamConstants.h"
#include "platform/Forms.h"
#include "platform/HyperLink.h"
#include "platform/Registry.h"
#include "session/Windows.h"
#include "shell/Form1.h"
#include "shell/Module2.h"
#include "shell/frmAbout.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <vector>

using platform::HyperLink;
namespace Forms = platform::Forms;

namespace {

// kWebHelp is the help address behind every text window's "Click Here for Web help" link;
// kOrderPage is both the shown text and the address of the Ordering window's HyperLink2.
const QString kWebHelp = QStringLiteral("https://corvanti.example/help/help.htm");
const QString kOrderPage = QStringLiteral("https://corvanti.example/order.htm");

// One expected hyperlink: its object name, the text it shows and the address a click must open.
struct LinkCase {
    const char* name;
    QString text;
    QString url;
};

// One row of expectations per text window: locked means the text box is read-only,
// verticalScrollBar means an always-on vertical bar (otherwise always off), and returnCaption
// keeps the '&' that marks an access key, so only Form31 and Form32 give Return an Alt key.
struct TextWindowCase {
    platform::FormId form;
    const char* menuItem;
    const char* caption;
    const char* textBox;
    bool locked;
    bool verticalScrollBar;
    const char* returnCaption;
    // Headings the text shows, in their order.
    std::vector<const char*> headings;
    std::vector<LinkCase> links;
};

// Builds a new table on each call. Form33 lists "1. Introduction" and its neighbours twice because
// the heading search moves forward only, so each must occur once in the contents and again later
// as a section. Form34 alone uses Text2 and two links.
std::vector<TextWindowCase> textWindows() {
    return {
        {windows::Form31,
         "mnuHelpsubNavigate",
         "Navigation",
         "Text1",
         true,
         true,
         "&Return",
         {"Reviews:", "Exams:", "Feed-back:"},
         {{"HyperLink1", QStringLiteral("Click Here for Web help"), kWebHelp}}},
        {windows::Form32,
         "mnuHelpSubCer",
         "Certification..",
         "Text1",
         true,
         true,
         "&Return",
         {"About Certification exams:", "1. Number of questions:", "2. Passing Score:",
          "3. When to take simulation tests:", "4. Scope of exam questions:",
          "5. While taking the exam:", "6. Feedback welcome:"},
         {{"HyperLink1", QStringLiteral("Click Here for Web help"), kWebHelp}}},
        {windows::Form33,
         "mnuhelpsubmnureadme",
         "Read Me",
         "Text1",
         false,
         true,
         "Return",
         // The contents list, then the sections themselves.
         {"Contents", "1. Introduction", "2. Installation", "3. Ordering Information",
          "4. Technical Support", "5. Distribution License", "6. Legal", "7. Feedback",
          "1. Introduction", "2. Installation", "2.1 How to Install:", "2.2 How to Uninstall",
          "3. Ordering Information", "4. Technical Support", "5. Distribution License", "6. Legal",
          "7. Feedback", "Copyright"},
         {{"HyperLink1", QStringLiteral("Click Here for Web help"), kWebHelp}}},
        {windows::Form34,
         "mnuhelpsubmnuorder",
         "Ordering",
         "Text2",
         false,
         false,
         "Return",
         {"Ordering:"},
         {{"HyperLink2", kOrderPage, kOrderPage},
          {"HyperLink3", QStringLiteral("Click Here for Web help"), kWebHelp}}},
    };
}

// Fixture that starts the program before each test and keeps the main window for the tests to
// drive.
class InfoWindowsTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without a
        // Form1.
        Module2::Main(session());
        form1 = Forms::findAs<shell::Form1>(windows::Form1);
        ASSERT_NE(form1, nullptr);
    }

    // What a click on the Help menu item does.
    platform::Form* openFromHelpMenu(const char* menuItem, platform::FormId form) {
        // Returns null after recording a failure when the action is missing, since a function that
        // returns a value cannot use ASSERT; callers then stop on their own ASSERT_NE. trigger()
        // runs the action's handler at once, so the form is loaded by the time Forms::find looks
        // for it.
        auto* item = form1->findChild<QAction*>(QString::fromLatin1(menuItem));
        EXPECT_NE(item, nullptr);
        if (item == nullptr)
            return nullptr;
        item->trigger();
        return Forms::find(form);
    }

    // Makes the window active and waits until the window system reports it, since focus checks and
    // key clicks depend on the active window.
    static void activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Splits on '\n' only, so a trailing newline leaves an empty last entry; the ReadMe check
    // trims the text first for that reason.
    static QStringList lines(const QString& text) { return text.split(QLatin1Char('\n')); }

    shell::Form1* form1 = nullptr;
};

TEST_F(InfoWindowsTest, TextWindowsOpenFromTheHelpMenuAsDesigned) {
    for (const TextWindowCase& c : textWindows()) {
        SCOPED_TRACE(c.form);
        platform::Form* window = openFromHelpMenu(c.menuItem, c.form);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(c.caption));
        // Opening a help window must leave Form1 shown.
        EXPECT_TRUE(form1->isVisible()) << "the main window is never hidden";

        auto* text = window->findChild<QPlainTextEdit*>(QString::fromLatin1(c.textBox));
        ASSERT_NE(text, nullptr);
        // Exactly one text box per window, which is why textOf in the last text test can take the
        // first QPlainTextEdit it finds.
        EXPECT_EQ(window->findChildren<QPlainTextEdit*>().size(), 1);
        EXPECT_EQ(text->isReadOnly(), c.locked);
        EXPECT_EQ(text->verticalScrollBarPolicy(),
                  c.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        // The headings stand at the start of their own lines, in order.
        const QStringList textLines = lines(text->toPlainText());
        qsizetype at = -1;
        for (const char* heading : c.headings) {
            const auto next =
                std::find_if(textLines.begin() + at + 1, textLines.end(), [&](const QString& line) {
                    return line.startsWith(QString::fromUtf8(heading));
                });
            ASSERT_NE(next, textLines.end()) << heading;
            at = next - textLines.begin();
        }

        auto* command1 = window->findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_NE(command1, nullptr);
        EXPECT_EQ(command1->text(), QString::fromLatin1(c.returnCaption));
        EXPECT_TRUE(command1->font().bold());
        EXPECT_EQ(command1->font().pointSize(), 12);

        const QList<HyperLink*> links = window->findChildren<HyperLink*>();
        // The count must equal the table's, so a window with an extra link fails too.
        ASSERT_EQ(links.size(), static_cast<qsizetype>(c.links.size()));
        for (const LinkCase& expected : c.links) {
            auto* link = window->findChild<HyperLink*>(QString::fromLatin1(expected.name));
            ASSERT_NE(link, nullptr) << expected.name;
            EXPECT_TRUE(link->isVisible());
            EXPECT_EQ(link->text(), expected.text);
            EXPECT_EQ(link->url().toString(), expected.url);
        }
    }
}

TEST_F(InfoWindowsTest, LinksOpenTheirFullAddressInTheBrowser) {
    for (const TextWindowCase& c : textWindows()) {
        SCOPED_TRACE(c.form);
        platform::Form* window = openFromHelpMenu(c.menuItem, c.form);
        ASSERT_NE(window, nullptr);
        for (const LinkCase& expected : c.links) {
            // Cleared before each click, so exactly one recorded address belongs to that link. The
            // address compared is the URL, not the link text.
            desktop().openedUrls.clear();
            QTest::mouseClick(window->findChild<HyperLink*>(QString::fromLatin1(expected.name)),
                              Qt::LeftButton);
            ASSERT_EQ(desktop().openedUrls.size(), 1U) << expected.name;
            EXPECT_EQ(desktop().openedUrls[0].toString(), expected.url);
        }
    }
}

TEST_F(InfoWindowsTest, ReturnHidesTheWindowAndLeavesTheMainWindowActive) {
    for (const TextWindowCase& c : textWindows()) {
        SCOPED_TRACE(c.form);
        platform::Form* window = openFromHelpMenu(c.menuItem, c.form);
        ASSERT_NE(window, nullptr);
        activate(window);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        EXPECT_FALSE(window->isVisible());
        // Forms::find still returning the same object shows the window was only hidden.
        EXPECT_EQ(Forms::find(c.form), window) << "hidden, not unloaded";
        EXPECT_TRUE(form1->isVisible());
        // After Return the main window must take activation back.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form1));
    }
}

TEST_F(InfoWindowsTest, ASecondOpeningShowsTheWindowAsItWasLeft) {
    struct Case {
        platform::FormId form;
        const char* menuItem;
        const char* textBox;
        bool typingChangesText;
    };
    // Form31's Text1 is read-only, so typing leaves its text unchanged; Form33 and Form34 are
    // editable and keep the typed note.
    const Case cases[] = {{windows::Form31, "mnuHelpsubNavigate", "Text1", false},
                          {windows::Form33, "mnuhelpsubmnureadme", "Text1", true},
                          {windows::Form34, "mnuhelpsubmnuorder", "Text2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        platform::Form* window = openFromHelpMenu(c.menuItem, c.form);
        ASSERT_NE(window, nullptr);
        activate(window);
        auto* text = window->findChild<QPlainTextEdit*>(QString::fromLatin1(c.textBox));
        const QString original = text->toPlainText();
        text->setFocus();
        // Ctrl+End moves the cursor to the end of the text, so the note lands there and the box
        // scrolls to the bottom.
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral("my note"));
        EXPECT_EQ(text->toPlainText() != original, c.typingChangesText);
        const QString left = text->toPlainText();
        // Read after typing, because moving to the end may have scrolled the box.
        const int scrolled = text->verticalScrollBar()->value();

        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        // Lets pending events run before reopening, so the hidden state is final when the menu
        // fires again.
        settle();
        // Reopening must return the same object with the edited text and scroll position it was
        // left with.
        EXPECT_EQ(openFromHelpMenu(c.menuItem, c.form), window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(text->toPlainText(), left);
        EXPECT_EQ(text->verticalScrollBar()->value(), scrolled);
    }
}

TEST_F(InfoWindowsTest, KeyboardHintsOfTheNavigationTextWork) {
    // "Hold down Alt and press the underlined letter of a menu...": Alt+H, N.
    activate(form1);
    // Alt+H opens the menu named mnuhelp and N then picks the Navigation item; the waits allow for
    // the menu and the form to appear through the event loop.
    QTest::keyClick(form1, Qt::Key_H, Qt::AltModifier);
    auto* helpMenu = form1->findChild<QMenu*>(QStringLiteral("mnuhelp"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return helpMenu->isVisible(); }, 2000));
    QTest::keyClick(helpMenu, Qt::Key_N);
    ASSERT_TRUE(QTest::qWaitFor([] { return Forms::isLoaded(windows::Form31); }, 2000));
    platform::Form* navigation = Forms::find(windows::Form31);
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigation->isVisible(); }, 2000));
    activate(navigation);

    // "...Tab to move from one choice or button to the next".
    auto* text = navigation->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* link = navigation->findChild<HyperLink*>(QStringLiteral("HyperLink1"));
    auto* command1 = navigation->findChild<QPushButton*>(QStringLiteral("Command1"));
    text->setFocus();
    // Tab order in the Navigation window runs from the text box to the link to Command1.
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_TRUE(link->hasFocus());
    QTest::keyClick(link, Qt::Key_Tab);
    EXPECT_TRUE(command1->hasFocus());

    // "...the underlined letter of a button": Alt+R is Return.
    QTest::keyClick(navigation, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !navigation->isVisible(); }, 2000));
    EXPECT_TRUE(form1->isVisible());
}

TEST_F(InfoWindowsTest, HelpTextsTellTheTruthAboutThisProgram) {
    // A window that cannot be opened gives a null string, so the checks below fail instead of
    // reading a null window.
    const auto textOf = [this](const char* menuItem, platform::FormId form) {
        platform::Form* window = openFromHelpMenu(menuItem, form);
        return window == nullptr ? QString() : window->findChild<QPlainTextEdit*>()->toPlainText();
    };
    const QString navigation = textOf("mnuHelpsubNavigate", windows::Form31);
    const QString certification = textOf("mnuHelpSubCer", windows::Form32);
    const QString readMe = textOf("mnuhelpsubmnureadme", windows::Form33);
    const QString ordering = textOf("mnuhelpsubmnuorder", windows::Form34);

    // Built from exam_constants, so the texts must match the numbers the program uses.
    const QString questions = QStringLiteral("%1 questions").arg(exam_constants::kQuestionsPerExam);
    const QString minutes = QStringLiteral("%1 minutes").arg(exam_constants::kMinutesPerExam);
    for (const QString& text : {navigation, certification}) {
        EXPECT_TRUE(text.contains(questions));
        EXPECT_TRUE(text.contains(minutes));
    }
    EXPECT_TRUE(certification.contains(QStringLiteral("%1 on a scale of %2")
                                           .arg(exam_constants::kPassScore)
                                           .arg(exam_constants::kScoreScale)));
    for (const QString& text : {navigation, certification, readMe})
        EXPECT_TRUE(text.contains(QStringLiteral("support@corvanti.example")));
    EXPECT_TRUE(readMe.contains(QStringLiteral("sales@corvanti.example")));
    EXPECT_TRUE(readMe.contains(kOrderPage));
    EXPECT_TRUE(readMe.contains(QStringLiteral("\"AS IS\"")));
    EXPECT_TRUE(readMe.startsWith(QStringLiteral("Welcome to Corvanti")));
    // trimmed() drops trailing blank lines, so the last line is the final line of text.
    EXPECT_TRUE(lines(readMe.trimmed()).last().contains(QStringLiteral("trademark")));
    EXPECT_TRUE(ordering.startsWith(QStringLiteral("Ordering:")));

    // The menus the texts send the reader to are there.
    for (const char* menu : {"mnuExam", "mnuFile", "mnuhelp"})
        EXPECT_NE(form1->findChild<QMenu*>(QString::fromLatin1(menu)), nullptr);
    EXPECT_TRUE(navigation.contains(QStringLiteral("Review menu")));
    EXPECT_TRUE(navigation.contains(QStringLiteral("Exam menu")));
    // A review window counts the time spent in it (its lblClock); the text must not promise
    // a review without a clock.
    const QString reviews = navigation.section(QStringLiteral("Exams:"), 0, 0);
    EXPECT_FALSE(reviews.contains(QStringLiteral("No clock"), Qt::CaseInsensitive));
    EXPECT_TRUE(reviews.contains(QStringLiteral("clock shows how long you have been reviewing")));
}

// --- About box ---

class AboutBoxTest : public InfoWindowsTest {
protected:
    // The About box hangs off the item named mnuHelpsubCertification; qobject_cast gives null if
    // the form found is not a frmAbout.
    shell::frmAbout* openAbout() {
        return qobject_cast<shell::frmAbout*>(
            openFromHelpMenu("mnuHelpsubCertification", windows::frmAbout));
    }

    // Reports a failure naming the missing child and returns whatever was found, null included.
    template <class T> static T* child(QWidget* window, const char* name) {
        auto* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The caption and the two labels the box must show each time it is loaded.
    static void expectLabelsSet(shell::frmAbout* about) {
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About Corvanti"));
        EXPECT_EQ(child<QLabel>(about, "lblTitle")->text(), QStringLiteral("Corvanti"));
        EXPECT_EQ(child<QLabel>(about, "lblVersion")->text(), QStringLiteral("Version 2.6.0"));
    }
};

TEST_F(AboutBoxTest, ShowsTitleVersionAndDescriptionInAFixedWindow) {
    shell::frmAbout* about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    expectLabelsSet(about);

    const QString description = child<QLabel>(about, "lblDescription")->text();
    for (const char* part : {"200+ practice questions", "3 individual exams",
                             "detailed explanations", "Kortane+ exam objectives"})
        EXPECT_TRUE(description.contains(QString::fromLatin1(part))) << part;
    EXPECT_TRUE(child<QLabel>(about, "lblDisclaimer")->text().isEmpty());
    EXPECT_FALSE(child<QLabel>(about, "Picture1")->pixmap().isNull());
    // Line1(0) and Line1(1) must be filled gray and white.
    EXPECT_EQ(child<QFrame>(about, "Line1(0)")->palette().color(QPalette::Window),
              QColor(128, 128, 128));
    EXPECT_EQ(child<QFrame>(about, "Line1(1)")->palette().color(QPalette::Window),
              QColor(Qt::white));

    auto* ok = child<QPushButton>(about, "cmdOK");
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(child<QPushButton>(about, "cmdSysInfo")->text(), QStringLiteral("&System Info..."));

    EXPECT_FALSE(about->windowState() & Qt::WindowMaximized);
    // Equal minimum and maximum sizes mean the box cannot be resized.
    EXPECT_EQ(about->minimumSize(), about->maximumSize());
    EXPECT_FALSE(about->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(about->windowFlags() & Qt::WindowMaximizeButtonHint);
    // WindowType_Mask keeps only the window-type bits, so the hint flags do not affect the
    // comparison.
    EXPECT_EQ(about->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);

    // Not modal: the main window's menus still work while the box is open.
    EXPECT_EQ(about->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form1->isVisible());
    ASSERT_NE(openFromHelpMenu("mnuHelpsubNavigate", windows::Form31), nullptr);
    EXPECT_TRUE(about->isVisible());
}

// Belonging to the main window keeps the box above it and out of the task bar.
TEST_F(AboutBoxTest, BelongsToTheMainWindow) {
    shell::frmAbout* about = openAbout();
    ASSERT_NE(about, nullptr);
    // A widget has no window handle until its native window exists, so both are asserted before
    // their transient parents are compared.
    ASSERT_NE(about->windowHandle(), nullptr);
    ASSERT_NE(form1->windowHandle(), nullptr);
    EXPECT_EQ(about->windowHandle()->transientParent(), form1->windowHandle());
}

// Each of the three ways of closing is tried in turn. The stale texts would come back if the box
// were only hidden; QPointer turns null once the object is destroyed, so its null state proves the
// unload.
TEST_F(AboutBoxTest, OkEnterAndEscUnloadItAndReopeningSetsTheLabelsAfresh) {
    enum class Press { ClickOk, Enter, Escape };
    for (const Press press : {Press::ClickOk, Press::Enter, Press::Escape}) {
        SCOPED_TRACE(static_cast<int>(press));
        QPointer<shell::frmAbout> about = openAbout();
        ASSERT_NE(about, nullptr);
        activate(about);
        // Whatever the labels show when the box goes must not come back with it.
        about->setWindowTitle(QStringLiteral("stale"));
        child<QLabel>(about, "lblTitle")->setText(QStringLiteral("stale"));
        child<QLabel>(about, "lblVersion")->setText(QStringLiteral("stale"));

        auto* ok = child<QPushButton>(about, "cmdOK");
        // OK must hold the focus when the box opens, because Enter and Escape are sent to it.
        ASSERT_TRUE(ok->hasFocus());
        switch (press) {
        case Press::ClickOk:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Press::Enter:
            QTest::keyClick(ok, Qt::Key_Return);
            break;
        case Press::Escape:
            QTest::keyClick(ok, Qt::Key_Escape);
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return !Forms::isLoaded(windows::frmAbout); }, 2000));
        settle();
        EXPECT_TRUE(about.isNull()) << "unloaded, not hidden";
        EXPECT_TRUE(form1->isVisible());

        shell::frmAbout* again = openAbout();
        ASSERT_NE(again, nullptr);
        expectLabelsSet(again);
        // Unloads the reopened box so the next round starts with frmAbout unloaded.
        Forms::unload(windows::frmAbout);
        settle();
    }
}

TEST_F(AboutBoxTest, EnterOnTheFocusedSystemInfoButtonPressesItNotOk) {
    // An empty registry: the button can only say that the program is unavailable.
    struct EmptyRegistry {
        // Swaps a new, empty Registry in and restores the previous one when the struct leaves
        // scope, including after an assertion returns early.
        EmptyRegistry() : previous(platform::setRegistry(std::make_unique<platform::Registry>())) {}
        ~EmptyRegistry() { platform::setRegistry(std::move(previous)); }
        std::unique_ptr<platform::Registry> previous;
    } emptyRegistry;
    shell::frmAbout* about = openAbout();
    ASSERT_NE(about, nullptr);
    activate(about);
    auto* sysInfo = child<QPushButton>(about, "cmdSysInfo");
    // Tab from OK moves focus to System Info; Enter must then press that focused button, not the
    // default OK.
    QTest::keyClick(child<QPushButton>(about, "cmdOK"), Qt::Key_Tab);
    ASSERT_TRUE(sysInfo->hasFocus());
    QTest::keyClick(sysInfo, Qt::Key_Return);
    // The one message shows the button was pressed; the box staying loaded shows OK was not.
    EXPECT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(Forms::isLoaded(windows::frmAbout));

    // Its access key reaches it too.
    QTest::keyClick(about, Qt::Key_S, Qt::AltModifier);
    // Alt+S reaches the button through the '&' in "&System Info...", and a second message is
    // awaited since the key goes through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop().messages.size() == 2U; }, 2000));
}

} // namespace
