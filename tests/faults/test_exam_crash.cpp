// The program killed in the middle of an exam: a real second process takes the exam,
// stores a mark by moving on, leaves another pending, and is killed with SIGKILL. The
// bank opens soundly afterwards with every mark on a question already left, and the next
// attempt starts as any attempt does: a new draw, the marks of the earlier one still set.
#include "FaultTest.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace fault_test;
using testing_support::TestBank;

namespace {

class ExamCrashTest : public FaultTest {
protected:
    std::vector<int> drawOrder() {
        std::vector<int> ids;
        for (const QVariant& id :
             TestBank::open(bankPath())
                 .column(QStringLiteral("SELECT ID FROM tblRandom ORDER BY sl_no")))
            ids.push_back(id.toInt());
        return ids;
    }

    static bool goToQuestion(int id) {
        for (int step = 0; step < 71 && shownId() != id; ++step)
            QTest::mouseClick(control<QPushButton>(windows::Form211, "CmdNextQ"), Qt::LeftButton);
        return shownId() == id;
    }
};

TEST_F(ExamCrashTest, AKilledExamKeepsEveryStoredMarkAndTheNextAttemptStartsAfresh) {
    writeFullBank();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(helperProgram("exam_crash_child"), {workDir(), QStringLiteral("1")});
    const QString ready = awaitLine(child);
    ASSERT_TRUE(ready.startsWith(QStringLiteral("READY "))) << ready.toStdString();
    const QStringList ids = ready.split(QLatin1Char(' '));
    ASSERT_EQ(ids.size(), 3);
    const int left = ids[1].toInt();    // marked, then left: stored
    const int pending = ids[2].toInt(); // marked, not left: pending when killed
    const std::vector<int> killedDraw = drawOrder();
    ASSERT_EQ(killedDraw.size(), 71U);

    child.kill(); // SIGKILL: no handler of the program runs
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
    {
        TestBank bank = TestBank::open(bankPath());
        EXPECT_EQ(bank.marks(1, left), (std::vector<int>{1, 0, 0, 0}));
        EXPECT_EQ(bank.marks(1, pending), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(bank.scalar(QStringLiteral("SELECT count(*) FROM IIS_Exam1 WHERE "
                                             "correctanswer1 + correctanswer2 + correctanswer3 "
                                             "+ correctanswer4 > 0")),
                  1);
    }

    // The next attempt, in this copy of the program.
    startProgram();
    ASSERT_TRUE(launchExam(1)) << messageLog().toStdString();
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    const std::vector<int> newDraw = drawOrder();
    EXPECT_EQ(newDraw.size(), 71U);
    EXPECT_NE(newDraw, killedDraw); // equal draws: one chance in 71!
    ASSERT_TRUE(goToQuestion(left));
    EXPECT_EQ(shownMarks(), (std::vector<int>{1, 0, 0, 0})); // marks are not reset at a start
    for (int step = 0; step < 71; ++step)
        QTest::mouseClick(control<QPushButton>(windows::Form211, "cmdPrevQ"), Qt::LeftButton);
    ASSERT_TRUE(goToQuestion(pending));
    EXPECT_EQ(shownMarks(), (std::vector<int>{0, 0, 0, 0}));

    // The attempt ends as usual, and the score sheet counts the mark that survived.
    press(windows::Form211, "cmdEndExam");
    ASSERT_TRUE(visible(windows::Form3));
    press(windows::Form3, "CmdExit");
    EXPECT_TRUE(visible(windows::Form1));
    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
    expectProgramRunning();
}

} // namespace
