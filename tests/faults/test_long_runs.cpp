// Long runs on simulated ticks: the exam window left open for the whole 90 minutes ends
// itself exactly once, with the real score sheet scoring the attempt once; the
// show-answer clock runs past its 16-bit count without ending anything. (The review
// clock past its 16-bit count is tested with the review windows.)
#include "FaultTest.h"

#include "results/Form3.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

using namespace fault_test;
using testing_support::TestBank;

namespace {

class LongRunTest : public FaultTest {
protected:
    void SetUp() override {
        FaultTest::SetUp();
        writeFullBank();
        startProgram();
        // The real score sheet, counted as it is created.
        Forms::registerForm(windows::Form3, [this] {
            ++sheetsCreated;
            return std::make_unique<results::Form3>(session());
        });
    }

    static platform::Ticker* timerOf(platform::FormId window) {
        platform::Form* form = Forms::find(window);
        return form == nullptr ? nullptr : form->findChild<platform::Ticker*>();
    }
    // Delivers ticks to one window's timer; returns how many it took.
    static int fire(platform::Ticker* timer, int ticks) {
        int delivered = 0;
        for (int t = 0; t < ticks; ++t)
            delivered += timer->fire() ? 1 : 0;
        return delivered;
    }

    int sheetsCreated = 0;
};

TEST_F(LongRunTest, AnExamLeftOpenForNinetyMinutesEndsItselfExactlyOnce) {
    ASSERT_TRUE(launchExam(1));
    const int left = shownId();
    ASSERT_TRUE(markChoice(1));
    press(windows::Form211, "CmdNextQ");
    const int pending = shownId();
    ASSERT_TRUE(markChoice(2));

    QPointer<platform::Ticker> timer = timerOf(windows::Form211);
    QPointer<QLabel> clock = control<QLabel>(windows::Form211, "lblClock");
    ASSERT_FALSE(timer.isNull());
    EXPECT_EQ(fire(timer, 5399), 5399);
    EXPECT_EQ(clock->text(), QStringLiteral("00:00:01"));
    EXPECT_TRUE(visible(windows::Form211));
    EXPECT_EQ(sheetsCreated, 0);

    EXPECT_EQ(fire(timer, 1), 1);
    EXPECT_EQ(clock->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(sheetsCreated, 1);
    EXPECT_TRUE(visible(windows::Form3));
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    platform::Form* sheet = Forms::find(windows::Form3);
    const QString score = control<QLabel>(windows::Form3, "lblScoreObtained")->text();
    TestBank bank = TestBank::open(bankPath());
    EXPECT_EQ(bank.count(QStringLiteral("cat_scores")), 9); // one row per category
    EXPECT_EQ(bank.marks(1, left), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(bank.marks(1, pending), (std::vector<int>{0, 1, 0, 0}));

    // The exam window's timer has stopped (the window itself goes once the event loop
    // turns); nothing that still ticks ends the exam again.
    ASSERT_FALSE(timer.isNull());
    EXPECT_EQ(fire(timer, 100), 0);
    passSeconds(600);
    settle();
    EXPECT_TRUE(timer.isNull());
    EXPECT_EQ(sheetsCreated, 1);
    EXPECT_EQ(Forms::find(windows::Form3), sheet);
    EXPECT_EQ(control<QLabel>(windows::Form3, "lblScoreObtained")->text(), score);
    EXPECT_EQ(bank.count(QStringLiteral("cat_scores")), 9);
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();

    press(windows::Form3, "CmdExit");
    EXPECT_TRUE(visible(windows::Form1));
    expectProgramRunning();
}

TEST_F(LongRunTest, TheShowAnswerClockHoldsPastItsLargestCountAndReturnsToTheExam) {
    ASSERT_TRUE(launchExam(1));
    const int id = shownId();
    // The exam clock paused, the answer may stay in front for ever.
    QTest::mouseClick(control<QLabel>(windows::Form211, "LblPause"), Qt::LeftButton);
    ASSERT_FALSE(timerOf(windows::Form211)->isRunning());
    press(windows::Form211, "Command1");
    ASSERT_TRUE(visible(windows::Form5));

    platform::Ticker* answerTimer = timerOf(windows::Form5);
    ASSERT_NE(answerTimer, nullptr);
    EXPECT_EQ(fire(answerTimer, 32767), 32767);
    EXPECT_EQ(control<QLabel>(windows::Form5, "lblClock")->text(), QStringLiteral("09:06:07"));
    // Past the 16-bit count: the clock holds, the window goes on.
    EXPECT_EQ(fire(answerTimer, 40000), 40000);
    passSeconds(100);
    EXPECT_EQ(control<QLabel>(windows::Form5, "lblClock")->text(), QStringLiteral("09:06:07"));
    EXPECT_TRUE(visible(windows::Form5));
    expectProgramRunning();

    press(windows::Form5, "cmdEnd");
    ASSERT_TRUE(visible(windows::Form211));
    EXPECT_EQ(shownId(), id);
    EXPECT_EQ(control<QLabel>(windows::Form211, "lblClock")->text(),
              QStringLiteral("ClockDisplay"));
    QTest::mouseClick(control<QLabel>(windows::Form211, "LblPause"), Qt::LeftButton);
    EXPECT_EQ(fire(timerOf(windows::Form211), 1), 1);
    EXPECT_EQ(control<QLabel>(windows::Form211, "lblClock")->text(), QStringLiteral("01:29:59"));
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
}

} // namespace
