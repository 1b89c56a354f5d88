// The exam window's countdown driven tick by tick: the first tick, whole minutes, the
// pause switch, hidden windows, and the time running out with the exam in front or
// behind the exhibit or answer window.
#include "ExamTest.h"

#include "exam/Form211.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "session/Windows.h"
#include "shell/Module2.h"

using exam_test::Question;
using exam_test::questionById;
namespace Forms = platform::Forms;

namespace {

class ExamClockTest : public exam_test::ExamTest {
protected:
    // findChild returns the first Ticker under the exam window, or nullptr if there is none, which
    // is why the first test asserts non-null before reading the interval.
    platform::Ticker* timer() const { return examWindow()->findChild<platform::Ticker*>(); }
    QString clock() const { return control<QLabel>("lblClock")->text(); }
    QLabel* pause() const { return control<QLabel>("LblPause"); }
};

// The exam lasts 90 minutes, so 5400 seconds. Before the first tick the label still shows its
// design text "ClockDisplay". One tick leaves 5399 s (01:29:59), 59 more leave 5340 s (01:29:00),
// and 1800 more leave 3540 s (00:59:00).
TEST_F(ExamClockTest, CountsDownOneSecondATickFromNinetyMinutes) {
    openExam(1);
    ASSERT_NE(timer(), nullptr);
    EXPECT_EQ(timer()->interval(), 1000);
    EXPECT_TRUE(timer()->isRunning());
    EXPECT_EQ(clock(), QStringLiteral("ClockDisplay"));
    passSeconds(1);
    EXPECT_EQ(clock(), QStringLiteral("01:29:59"));
    EXPECT_EQ(session().ExamMinutes, 90);
    passSeconds(59);
    EXPECT_EQ(clock(), QStringLiteral("01:29:00"));
    passSeconds(1800);
    EXPECT_EQ(clock(), QStringLiteral("00:59:00"));
}

// Twenty minutes from 90 leaves 70 (01:10:00). While paused, 300 seconds change nothing. One tick
// after the restart gives 4199 s (01:09:59), so counting resumes from the held value.
TEST_F(ExamClockTest, PauseHoldsTheTimeAndRestartGoesOnFromThere) {
    openExam(1);
    passSeconds(20 * 60);
    ASSERT_EQ(clock(), QStringLiteral("01:10:00"));

    clickWidget(pause());
    EXPECT_EQ(pause()->text(), QStringLiteral("Restart Timer"));
    EXPECT_FALSE(timer()->isRunning());
    EXPECT_FALSE(timer()->fire()); // a stopped timer delivers nothing
    passSeconds(300);
    EXPECT_EQ(clock(), QStringLiteral("01:10:00"));

    // Paused, the candidate still moves and marks.
    click("CmdNextQ");
    // Moving to the next question still works while the clock is paused.
    EXPECT_EQ(shownNumber(), QStringLiteral("2"));

    clickWidget(pause());
    EXPECT_EQ(pause()->text(), QStringLiteral("Pause Timer"));
    passSeconds(1);
    EXPECT_EQ(clock(), QStringLiteral("01:09:59"));
}

// The pause switch is a QLabel with a box frame, not a push button, so the tests press it with
// clickWidget.
TEST_F(ExamClockTest, TheSwitchIsABorderedLabel) {
    openExam(1);
    EXPECT_EQ(pause()->frameShape(), QFrame::Box);
    EXPECT_EQ(pause()->text(), QStringLiteral("Pause Timer"));
    auto* clockLabel = control<QLabel>("lblClock");
    EXPECT_TRUE(clockLabel->font().bold());
    EXPECT_EQ(control<QLabel>("lblTimeLeft")->text(), QStringLiteral("Time Left:"));
}

// Hiding the window does not stop the ticker: 90 seconds from 5400 leaves 5310 (01:28:30).
TEST_F(ExamClockTest, TheClockRunsWhileTheExamWindowIsHidden) {
    exam::Form211* window = openExam(1);
    window->hide();
    passSeconds(90);
    window->show();
    EXPECT_EQ(clock(), QStringLiteral("01:28:30"));
}

TEST_F(ExamClockTest, TimeUpShowsZeroAndEndsTheExamWithThePendingMark) {
    startProgram();
    openExam(1);
    // The main window is hidden because an exam started from the menu leaves it hidden.
    Forms::hide(windows::Form1);
    const int id = shownId();
    // The second choice is clicked with whichever control the question type uses. Its mark later
    // reads {0,1,0,0}, which shows a choice that was never committed by moving on is still scored
    // at time-up.
    clickWidget(questionById(1, id).type == "single_answer"
                    ? static_cast<QWidget*>(control<QRadioButton>("Option2"))
                    : control<QCheckBox>("Check2"));
    QLabel* clockLabel = control<QLabel>("lblClock");
    // The QPointer goes null only once the label is deleted, so its text can still be read at zero
    // before settle() runs the deferred deletion.
    QPointer<QLabel> watched(clockLabel);

    // With 5399 ticks one second is left, and no scoring may have happened yet.
    passSeconds(5399);
    EXPECT_EQ(clockLabel->text(), QStringLiteral("00:00:01"));
    EXPECT_FALSE(exam_test::lastScoring().has_value());
    // This last tick reaches zero, and scoring, unloading the exam window and showing the score
    // sheet all happen inside it.
    passSeconds(1);

    EXPECT_EQ(clockLabel->text(), QStringLiteral("00:00:00"));
    ASSERT_TRUE(exam_test::lastScoring().has_value());
    EXPECT_EQ(exam_test::lastScoring()->marks.at(id), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    EXPECT_TRUE(Forms::find(windows::Form3)->isVisible());
    settle();
    EXPECT_TRUE(watched.isNull());
}

// 100 seconds run and the 6000 paused seconds are ignored, even though they exceed the whole 5400.
// That leaves 5300: after 5299 more the clock reads 00:00:01, and the next second ends the exam.
TEST_F(ExamClockTest, PausedTimeDoesNotCount) {
    openExam(1);
    passSeconds(100);
    clickWidget(pause());
    passSeconds(6000);
    EXPECT_TRUE(Forms::isLoaded(windows::Form211));
    clickWidget(pause());
    passSeconds(5299);
    EXPECT_EQ(clock(), QStringLiteral("00:00:01"));
    EXPECT_TRUE(Forms::isLoaded(windows::Form211));
    passSeconds(1);
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
}

TEST_F(ExamClockTest, TimeUpBehindTheExhibitClosesItForTheScoreSheet) {
    openExam(1);
    // nextUntil steps forward until a question with an exhibit is shown, and it fails the test if
    // exam 1 has none.
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return exam_test::hasExhibit(q); }));
    clickWidget(control<QLabel>("Picture1"));
    ASSERT_TRUE(Forms::find(windows::Form2C)->isVisible());

    passSeconds(5400);

    EXPECT_FALSE(Forms::isLoaded(windows::Form2C));
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    ASSERT_TRUE(exam_test::lastScoring().has_value());
    EXPECT_TRUE(Forms::find(windows::Form3)->isVisible());
    EXPECT_EQ(session().ExamMode(), 1);
}

// The short exam opens without questions, so time-up scores nothing and returns to the main window
// instead of the score sheet.
TEST_F(ExamClockTest, TimeUpOverAnExamWithoutQuestionsGoesBackToTheMainWindow) {
    startProgram();
    openExam(exam_test::kShortExam);
    Forms::hide(windows::Form1);
    passSeconds(5400);
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    EXPECT_FALSE(exam_test::lastScoring().has_value());
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
}

} // namespace
