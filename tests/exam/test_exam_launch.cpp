// The road from the Exam menu to the exam window: the exam chosen, the name prompt, the
// test-information window with its key and frame closes, and the "Please Note..." notice.
#include "ExamTest.h"

#include "exam/Form211.h"
#include "platform/Forms.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QAction>
#include <QFrame>
#include <QPixmap>
#include <QWindow>

using platform::Desktop;
namespace Forms = platform::Forms;

namespace {

// Every launch test starts from the running program with the main window held in form1.
class ExamLaunchTest : public exam_test::ExamTest {
protected:
    // A fatal assertion in SetUp makes gtest skip the test body, so no test runs without a main
    // window.
    void SetUp() override {
        ExamTest::SetUp();
        startProgram();
        form1 = Forms::find(windows::Form1);
        ASSERT_NE(form1, nullptr);
    }

    // Menu items are named by exam number, so exam 2 looks for "mnuExamsub2". An ASSERT inside
    // this void helper returns only from the helper. The tests check the name prompt and the
    // splash right after trigger() returns.
    void chooseExam(int exam) {
        const QString name = QStringLiteral("mnuExamsub%1").arg(exam);
        auto* item = form1->findChild<QAction*>(name);
        ASSERT_NE(item, nullptr);
        item->trigger();
    }

    // Each call looks the form up again, so after a form is unloaded these return nullptr or a
    // newly loaded instance.
    platform::Form* splash() const { return Forms::find(windows::frmSplash); }
    platform::Form* notice() const { return Forms::find(windows::Dialog); }
    // An unloaded form counts as not visible, so this can be asked at any point in a launch.
    bool visible(platform::FormId id) const {
        platform::Form* form = Forms::find(id);
        return form != nullptr && form->isVisible();
    }
    // The keyboard tests need the window active first, so that focus and access keys behave as
    // they do for a user. If activation times out, the assertion stops the helper.
    void activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    platform::Form* form1 = nullptr;
};

// desktop() replays the scripted name as the input box's answer and records each prompt's text,
// title and default.
TEST_F(ExamLaunchTest, TheMenuSetsTheExamAsksTheNameAndShowsTheTestInformation) {
    desktop().inputAnswers = {QStringLiteral("Ada Lovelace")};
    chooseExam(2);

    EXPECT_EQ(session().ExamMode(), 2);
    ASSERT_EQ(desktop().inputs.size(), 1U);
    EXPECT_EQ(desktop().inputs[0].prompt, QStringLiteral("Please Type your Name"));
    EXPECT_EQ(desktop().inputs[0].title, QStringLiteral("Type_Name"));
    EXPECT_EQ(desktop().inputs[0].defaultText, QStringLiteral("Candidate's Name"));
    EXPECT_EQ(session().CandidateName, QStringLiteral("Ada Lovelace"));
    ASSERT_TRUE(visible(windows::frmSplash));
    EXPECT_TRUE(form1->isVisible()); // stays usable behind the splash
}

// With no scripted answer the box confirms its default text. std::nullopt stands for Cancel, which
// stores an empty name but does not stop the launch.
TEST_F(ExamLaunchTest, ConfirmingWithoutTypingStoresTheDefaultAndCancelStoresEmptyText) {
    chooseExam(1); // the scripted box confirms its default text
    EXPECT_EQ(session().CandidateName, QStringLiteral("Candidate's Name"));
    EXPECT_TRUE(visible(windows::frmSplash));

    desktop().inputAnswers = {std::nullopt};
    chooseExam(3);
    EXPECT_EQ(session().ExamMode(), 3);
    EXPECT_TRUE(session().CandidateName.isEmpty());
    EXPECT_TRUE(visible(windows::frmSplash)); // the launch goes on
}

// The second inserted row checks that only the first row of the table reaches the splash.
TEST_F(ExamLaunchTest, TheSplashShowsTheFirstTestInformationRowAndTheVersion) {
    bank->exec(QStringLiteral("INSERT INTO [Test Information] VALUES ('Second row', 'x', 'y', "
                              "'z', 'w', 1)"));
    chooseExam(1);
    platform::Form* s = splash();
    // Single-line fields are QLineEdit and the long ones are QPlainTextEdit, so the lambda tries
    // the line edit first and otherwise reads the plain text.
    const auto text = [&](const char* name) {
        if (auto* line = s->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return line->text();
        return s->findChild<QPlainTextEdit*>(QString::fromLatin1(name))->toPlainText();
    };
    EXPECT_EQ(text("Text1"), QStringLiteral("Kortane+ Practice Tests"));
    EXPECT_EQ(text("Text2"), QStringLiteral("Corvanti Authors"));
    EXPECT_EQ(text("Text3"), QStringLiteral("2026"));
    EXPECT_EQ(text("Text4"), QStringLiteral("Three practice exams.\nLine two."));
    EXPECT_EQ(text("Text5"), QStringLiteral("Use at your own risk."));
    // 71 is the same question count the notice states and the draw into tblRandom produces.
    EXPECT_EQ(text("Text6"), QStringLiteral("71"));
    for (const char* name : {"Text4", "Text5"}) {
        auto* box = s->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
        EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_TRUE(box->isReadOnly());
    }
    EXPECT_EQ(control<QLabel>("lblProductName", windows::frmSplash)->text(),
              QStringLiteral("Kortane+ Practice Tests"));
    EXPECT_EQ(control<QLabel>("lblCompanyProduct", windows::frmSplash)->text(),
              QStringLiteral("Corvanti"));
    EXPECT_EQ(control<QLabel>("lblVersion", windows::frmSplash)->text(),
              QStringLiteral("Version 2.6.0"));
    EXPECT_FALSE(control<QLabel>("imgLogo", windows::frmSplash)->pixmap().isNull());
    EXPECT_EQ(control<QPushButton>("Command1", windows::frmSplash)->text(),
              QStringLiteral("&Next >>"));

    // Each pair is a label's object name and the caption it must show.
    const std::vector<std::pair<const char*, const char*>> captions = {
        {"Label1", "Exam Name:"},
        {"Label2", "Author Name"},
        {"Label3", "Copy Right"},
        {"Label4", "Test Description"},
        {"Label5", "Software Agreement (EULA) and Disclaimer"},
        {"Label6", "Number Of Questions"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(control<QLabel>(name, windows::frmSplash)->text(), QString::fromLatin1(caption));
    // A fixed dialog without title-bar buttons.
    EXPECT_FALSE(s->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(s->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(s->minimumSize(), s->maximumSize());
}

// Belonging to the main window keeps the splash and the notice above it and out of the
// task bar.
TEST_F(ExamLaunchTest, TheSplashAndTheNoticeBelongToTheMainWindow) {
    chooseExam(2);
    ASSERT_TRUE(visible(windows::frmSplash));
    // windowHandle() is null until the widget has a native window, so it is asserted before its
    // transient parent is compared with the main window's.
    ASSERT_NE(splash()->windowHandle(), nullptr);
    EXPECT_EQ(splash()->windowHandle()->transientParent(), form1->windowHandle());

    click("Command1", windows::frmSplash);
    ASSERT_TRUE(visible(windows::Dialog));
    ASSERT_NE(notice()->windowHandle(), nullptr);
    EXPECT_EQ(notice()->windowHandle()->transientParent(), form1->windowHandle());
}

// Next only hides the splash. OK then opens the exam titled "Exam #2", hides the main window,
// splash and notice without unloading them, and draws 71 questions.
TEST_F(ExamLaunchTest, NextShowsTheNoticeAndOkOpensTheExamHidingTheRest) {
    chooseExam(2);
    click("Command1", windows::frmSplash);
    EXPECT_TRUE(visible(windows::Dialog));
    EXPECT_FALSE(visible(windows::frmSplash));
    EXPECT_TRUE(Forms::isLoaded(windows::frmSplash)); // hidden, not closed

    platform::Form* d = notice();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Please Note..."));
    auto* text = control<QLabel>("Label1", windows::Dialog);
    EXPECT_EQ(
        text->text(),
        QStringLiteral("You will have 71 questions and have to answer in 90 minutes or less. "));
    EXPECT_TRUE(text->font().bold());
    EXPECT_EQ(control<QPushButton>("OKButton", windows::Dialog)->text(), QStringLiteral("OK"));
    EXPECT_EQ(control<QPushButton>("CancelButton", windows::Dialog)->text(),
              QStringLiteral("Cancel"));
    EXPECT_FALSE(d->windowFlags() & Qt::WindowMinMaxButtonsHint);

    click("OKButton", windows::Dialog);
    ASSERT_TRUE(visible(windows::Form211));
    EXPECT_EQ(examWindow()->windowTitle(), QStringLiteral("Exam #2"));
    EXPECT_FALSE(visible(windows::frmSplash));
    EXPECT_FALSE(visible(windows::Dialog));
    EXPECT_FALSE(form1->isVisible());
    EXPECT_TRUE(Forms::isLoaded(windows::frmSplash));
    EXPECT_TRUE(Forms::isLoaded(windows::Dialog));
    EXPECT_EQ(bank->count(QStringLiteral("tblRandom")), 71);
    // The join counts drawn IDs found in exam 2's table; 71 matches the whole draw.
    const int drawnFromExam2 = bank->scalar(QStringLiteral("SELECT count(*) FROM tblRandom "
                                                           "JOIN IIS_Exam2 USING (ID)"))
                                   .toInt();
    EXPECT_EQ(drawnFromExam2, 71);
}

// Cancel leaves the splash loaded, so the next menu choice shows the same object again. The table
// is not read again, so the changed test_name does not appear.
TEST_F(ExamLaunchTest, TheNextLaunchShowsTheSameHiddenSplashAgain) {
    chooseExam(1);
    platform::Form* first = splash();
    click("Command1", windows::frmSplash);
    click("CancelButton", windows::Dialog);
    bank->exec(QStringLiteral("UPDATE [Test Information] SET test_name = 'Changed'"));
    chooseExam(3);
    EXPECT_EQ(splash(), first);
    EXPECT_TRUE(first->isVisible());
    // It still shows the row it read when it was first loaded.
    EXPECT_EQ(control<QLabel>("lblProductName", windows::frmSplash)->text(),
              QStringLiteral("Kortane+ Practice Tests"));
}

TEST_F(ExamLaunchTest, EnterOnNextAndItsAccessKeyGoOnToTheNotice) {
    chooseExam(1);
    activate(splash());
    // Return on the focused Next button acts as a click. Alt+N below is the access key from its
    // "&Next >>" caption.
    QTest::keyClick(control<QPushButton>("Command1", windows::frmSplash), Qt::Key_Return);
    EXPECT_TRUE(visible(windows::Dialog));
    EXPECT_FALSE(visible(windows::frmSplash));

    click("CancelButton", windows::Dialog);
    chooseExam(1);
    activate(splash());
    QTest::keyClick(splash(), Qt::Key_N, Qt::AltModifier);
    // qWaitFor keeps processing events for up to 2000 ms until the notice shows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return visible(windows::Dialog); }, 2000));
    EXPECT_TRUE(Forms::isLoaded(windows::frmSplash));
}

// One parameter case gives the control to focus, the key to press, and keyName, which is used only
// to build the test name.
struct KeyCase {
    const char* focus; // the control that has the focus
    Qt::Key key;
    const char* keyName;
};

// The launch fixture is combined with gtest value parameters, one run for each KeyCase.
class SplashKeyTest : public ExamLaunchTest, public ::testing::WithParamInterface<KeyCase> {};

// A character key closes the splash wherever the focus is, before the control sees it.
TEST_P(SplashKeyTest, ACharacterKeyClosesTheSplashAndAbandonsTheLaunch) {
    // In every case, including Escape and Return, the splash unloads, the notice is never loaded,
    // the main window stays shown and ExamMode keeps 2. settle() lets the deferred deletion happen
    // so the QPointer reads null.
    chooseExam(2);
    platform::Form* s = splash();
    activate(s);
    auto* focus = s->findChild<QWidget*>(QString::fromLatin1(GetParam().focus));
    ASSERT_NE(focus, nullptr);
    focus->setFocus();
    QPointer<platform::Form> watched(s);

    QTest::keyClick(focus, GetParam().key);

    EXPECT_FALSE(Forms::isLoaded(windows::frmSplash));
    EXPECT_FALSE(Forms::isLoaded(windows::Dialog));
    settle();
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(form1->isVisible());
    EXPECT_EQ(session().ExamMode(), 2); // nothing else happens
}

INSTANTIATE_TEST_SUITE_P(Keys, SplashKeyTest,
                         ::testing::Values(KeyCase{"Command1", Qt::Key_X, "Letter"},
                                           KeyCase{"Command1", Qt::Key_Space, "Space"},
                                           KeyCase{"Text1", Qt::Key_A, "Letter"},
                                           KeyCase{"Text4", Qt::Key_7, "Digit"},
                                           KeyCase{"Text5", Qt::Key_Escape, "Escape"},
                                           KeyCase{"Text6", Qt::Key_Return, "Enter"}),
                         [](const ::testing::TestParamInfo<KeyCase>& param) {
                             // The test name joins keyName, "In" and the focus, as in
                             // "LetterInCommand1" or "EscapeInText5". The two Letter cases stay
                             // distinct because their focus controls differ.
                             return std::string(param.param.keyName) + "In" + param.param.focus;
                         });

TEST_F(ExamLaunchTest, KeysThatProduceNoCharacterLeaveTheSplash) {
    chooseExam(1);
    activate(splash());
    auto* text4 = control<QPlainTextEdit>("Text4", windows::frmSplash);
    text4->setFocus();
    // Arrow, Shift, F5 and Tab produce no character, so the splash ignores them.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Shift, Qt::Key_F5, Qt::Key_Tab})
        QTest::keyClick(text4, key);
    QTest::keyClick(text4, Qt::Key_C, Qt::ControlModifier); // copying is a command
    EXPECT_TRUE(Forms::isLoaded(windows::frmSplash));
    EXPECT_TRUE(visible(windows::frmSplash));
}

// A click on Frame1 unloads the splash, and settle() destroys it. A later menu choice loads a new
// splash and asks for the name again.
TEST_F(ExamLaunchTest, AClickOnTheTopFrameClosesTheSplashAndTheNextChoiceStartsAfresh) {
    chooseExam(1);
    QPointer<platform::Form> first(splash());
    auto* frame = control<QFrame>("Frame1", windows::frmSplash);
    ASSERT_NE(frame, nullptr);
    clickWidget(frame);
    EXPECT_FALSE(Forms::isLoaded(windows::frmSplash));
    settle();
    EXPECT_TRUE(first.isNull());

    // A click on the frame's product name counts as a click on the frame.
    desktop().inputAnswers = {QStringLiteral("Grace")};
    chooseExam(3);
    EXPECT_EQ(session().ExamMode(), 3);
    EXPECT_EQ(session().CandidateName, QStringLiteral("Grace"));
    // desktop().inputs collects prompts across launches within a test: one from exam 1 and one
    // from exam 3.
    EXPECT_EQ(desktop().inputs.size(), 2U);
    ASSERT_TRUE(visible(windows::frmSplash));
    clickWidget(control<QLabel>("lblProductName", windows::frmSplash));
    // lblProductName lies on the frame, so clicking it also unloads the splash.
    EXPECT_FALSE(Forms::isLoaded(windows::frmSplash));

    // A click elsewhere in the window does not close it.
    chooseExam(1);
    // Label4 is outside the frame, so clicking it leaves the splash shown.
    clickWidget(control<QLabel>("Label4", windows::frmSplash));
    EXPECT_TRUE(visible(windows::frmSplash));
}

// The main window is hidden by hand so the test can show that Cancel brings it back. The exam
// choice and the name stay in the session.
TEST_F(ExamLaunchTest, CancelInTheNoticeGoesBackToTheMainWindowKeepingTheChoice) {
    desktop().inputAnswers = {QStringLiteral("Alan")};
    chooseExam(3);
    click("Command1", windows::frmSplash);
    form1->hide();
    click("CancelButton", windows::Dialog);
    EXPECT_TRUE(form1->isVisible());
    EXPECT_FALSE(visible(windows::Dialog));
    EXPECT_FALSE(visible(windows::frmSplash));
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    EXPECT_EQ(session().ExamMode(), 3);
    EXPECT_EQ(session().CandidateName, QStringLiteral("Alan"));
}

TEST_F(ExamLaunchTest, EscAndTheCloseBoxOfTheNoticeActLikeCancel) {
    chooseExam(1);
    click("Command1", windows::frmSplash);
    activate(notice());
    QTest::keyClick(notice(), Qt::Key_Escape);
    // Escape is delivered as a key event and handled through the event loop, so the hide is
    // awaited.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(windows::Dialog); }, 2000));
    EXPECT_TRUE(form1->isVisible());

    chooseExam(1);
    click("Command1", windows::frmSplash);
    // close() on the notice hides it but keeps it loaded, and no exam window opens.
    notice()->close();
    EXPECT_FALSE(visible(windows::Dialog));
    EXPECT_TRUE(Forms::isLoaded(windows::Dialog));
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
}

// Ending the question-less exam with cmdEndExam and settling returns to the main window. The next
// notice must then start with OK focused.
TEST_F(ExamLaunchTest, ReturnInTheNoticeStartsTheExamAlsoAfterAnExamWithoutQuestions) {
    // Exam #3 is too short to draw from: its exam opens without questions and ends at once.
    chooseExam(exam_test::kShortExam);
    click("Command1", windows::frmSplash);
    click("OKButton", windows::Dialog);
    ASSERT_TRUE(visible(windows::Form211));
    click("cmdEndExam", windows::Form211);
    settle();
    ASSERT_TRUE(form1->isVisible());

    // The notice offers OK again: Return starts the next exam instead of cancelling it.
    chooseExam(1);
    click("Command1", windows::frmSplash);
    ASSERT_TRUE(visible(windows::Dialog));
    activate(notice());
    // OK holds the focus here, so Return starts the exam rather than cancelling.
    EXPECT_EQ(notice()->focusWidget(), control<QPushButton>("OKButton", windows::Dialog));
    QTest::keyClick(notice()->focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible(windows::Form211); }, 2000));
    EXPECT_EQ(examWindow()->windowTitle(), QStringLiteral("Exam #1"));
    EXPECT_EQ(bank->count(QStringLiteral("tblRandom")), 71);
}

TEST_F(ExamLaunchTest, OkDoesNothingOnceAReviewHasChangedTheExamMode) {
    chooseExam(1);
    click("Command1", windows::frmSplash);
    // For each review mode, and for 0, OK opens no exam, the notice stays shown, and tblRandom
    // stays empty. Streaming review into the failure names the failing mode.
    for (int review : {11, 22, 33, 0}) {
        setExamMode(review);
        click("OKButton", windows::Dialog);
        EXPECT_FALSE(Forms::isLoaded(windows::Form211)) << review;
        EXPECT_TRUE(visible(windows::Dialog));
        EXPECT_TRUE(form1->isVisible());
    }
    EXPECT_EQ(bank->count(QStringLiteral("tblRandom")), 0);
}

// The fixture's bank handle is dropped before the file is deleted. OK then shows one message
// naming the bank file, opens no exam, hides the notice, shows the main window, and leaves
// QuestionNumber at 0.
TEST_F(ExamLaunchTest, OkWithoutAQuestionBankStartsNoExam) {
    chooseExam(1);
    click("Command1", windows::frmSplash);
    bank.reset();
    ASSERT_TRUE(QFile::remove(QDir(workDir()).filePath(schema::kBankFileName)));
    click("OKButton", windows::Dialog);

    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("kortane09.mdb")));
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    EXPECT_TRUE(form1->isVisible());
    EXPECT_FALSE(visible(windows::Dialog));
    EXPECT_EQ(session().QuestionNumber, 0);
}

// With the bank gone before the launch, one message appears, yet the splash shows with empty
// fields and Next still leads to the notice.
TEST_F(ExamLaunchTest, ASplashOverAMissingBankSaysSoAndStillLeadsOn) {
    bank.reset();
    ASSERT_TRUE(QFile::remove(QDir(workDir()).filePath(schema::kBankFileName)));
    chooseExam(1);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(visible(windows::frmSplash));
    EXPECT_TRUE(control<QLineEdit>("Text1", windows::frmSplash)->text().isEmpty());
    click("Command1", windows::frmSplash);
    EXPECT_TRUE(visible(windows::Dialog));
}

// An empty table raises no message and leaves the fields empty. The version label is still filled,
// so it does not come from this table.
TEST_F(ExamLaunchTest, AnEmptyTestInformationTableLeavesTheFieldsEmpty) {
    bank->exec(QStringLiteral("DELETE FROM [Test Information]"));
    chooseExam(1);
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_TRUE(control<QLineEdit>("Text1", windows::frmSplash)->text().isEmpty());
    EXPECT_TRUE(control<QLabel>("lblProductName", windows::frmSplash)->text().isEmpty());
    EXPECT_EQ(control<QLabel>("lblVersion", windows::frmSplash)->text(),
              QStringLiteral("Version 2.6.0"));
}

} // namespace
