// The marks for review in the question bank: in it at once, so that a killed program
// leaves them behind; cleared by a new draw of their exam and, with the answers, by the
// score sheet's Exit; a bank made before they existed runs every exam and gets their table
// when the first mark is set; a bank that cannot store them keeps them for the attempt and
// says so once.
#include "FaultTest.h"
#include "PermissionsHold.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>

using namespace fault_test;
using testing_support::PermissionsHold;
using testing_support::TestBank;

namespace {

class ReviewMarksTest : public FaultTest {
protected:
    void SetUp() override {
        FaultTest::SetUp();
        writeFullBank();
    }

    bool hasTable() {
        return TestBank::open(bankPath())
                   .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                          "'review_marks'"))
                   .toInt() == 1;
    }
    // The IDs the bank holds as marked for review in an exam.
    std::vector<int> storedReviewMarks(int exam) {
        std::vector<int> ids;
        if (!hasTable())
            return ids;
        for (const QVariant& id :
             TestBank::open(bankPath())
                 .column(QStringLiteral("SELECT ID FROM review_marks WHERE exam = %1 AND "
                                        "marked <> 0 ORDER BY ID")
                             .arg(exam)))
            ids.push_back(id.toInt());
        return ids;
    }
    void arrangeReviewMark(int exam, int id) {
        alterBank([&](TestBank& bank) {
            bank.exec(QStringLiteral("INSERT INTO review_marks (exam, ID, marked) VALUES "
                                     "(%1, %2, 1)")
                          .arg(exam)
                          .arg(id));
        });
    }

    static QCheckBox* reviewMark() {
        return control<QCheckBox>(windows::Form211, "chkMarkForReview");
    }
    // A click on the box, where the candidate clicks it.
    static void toggleReviewMark() {
        QCheckBox* box = reviewMark();
        QStyleOptionButton option;
        option.initFrom(box);
        const QPoint at =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
    }
    static std::vector<int> sorted(std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(ReviewMarksTest, MarksForReviewOutliveAKilledProgramAndTheNextDrawClearsThem) {
    arrangeReviewMark(2, 200001); // another exam's attempt
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(helperProgram("exam_crash_child"),
                {workDir(), QStringLiteral("1"), QStringLiteral("review")});
    const QString ready = awaitLine(child);
    ASSERT_TRUE(ready.startsWith(QStringLiteral("READY "))) << ready.toStdString();
    const QStringList ids = ready.split(QLatin1Char(' '));
    ASSERT_EQ(ids.size(), 3);
    child.kill(); // SIGKILL: no handler of the program runs
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
    EXPECT_EQ(storedReviewMarks(1), sorted({ids[1].toInt(), ids[2].toInt()}));

    // The next attempt at exam #1 is a new draw, which starts without marks for review.
    startProgram();
    ASSERT_TRUE(launchExam(1)) << messageLog().toStdString();
    EXPECT_TRUE(storedReviewMarks(1).empty());
    EXPECT_EQ(storedReviewMarks(2), std::vector<int>{200001});
    EXPECT_FALSE(reviewMark()->isChecked());
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
}

TEST_F(ReviewMarksTest, ExitClearsTheMarksForReviewWithTheAnswers) {
    arrangeReviewMark(2, 200001);
    startProgram();
    ASSERT_TRUE(launchExam(1));
    const int first = shownId();
    toggleReviewMark();
    ASSERT_TRUE(markChoice(2));
    press(windows::Form211, "CmdNextQ");
    const int second = shownId();
    toggleReviewMark();
    EXPECT_EQ(storedReviewMarks(1), sorted({first, second}));

    // The exam window's own End Exam ends at once, as it always has.
    press(windows::Form211, "cmdEndExam");
    ASSERT_TRUE(visible(windows::Form3));
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    EXPECT_EQ(storedReviewMarks(1), sorted({first, second})); // until Exit
    press(windows::Form3, "CmdExit");
    ASSERT_TRUE(visible(windows::Form1));

    EXPECT_TRUE(storedReviewMarks(1).empty());
    EXPECT_EQ(storedReviewMarks(2), std::vector<int>{200001});
    EXPECT_EQ(TestBank::open(bankPath()).marks(1, first), (std::vector<int>{0, 0, 0, 0}));
    expectProgramRunning();
}

TEST_F(ReviewMarksTest, ABankMadeBeforeTheMarksForReviewRunsEveryExam) {
    alterBank([](TestBank& bank) { bank.exec(QStringLiteral("DROP TABLE review_marks")); });
    startProgram();
    for (int exam = 1; exam <= 3; ++exam) {
        SCOPED_TRACE(exam);
        ASSERT_TRUE(launchExam(exam)) << messageLog().toStdString();
        press(windows::Form211, "CmdNextQ");
        press(windows::Form211, "cmdReviewItems");
        ASSERT_TRUE(visible(windows::frmItemReview));
        EXPECT_EQ(control<QTableView>(windows::frmItemReview, "lstItems")->model()->rowCount(), 71);
        press(windows::frmItemReview, "cmdReturn");
        ASSERT_TRUE(visible(windows::Form211));
        // Nothing marked for review: the bank is not given the table.
        if (exam < 3) {
            EXPECT_FALSE(hasTable());
        } else {
            toggleReviewMark();
            EXPECT_TRUE(reviewMark()->isChecked());
            EXPECT_EQ(storedReviewMarks(3), std::vector<int>{shownId()});
        }
        press(windows::Form211, "cmdEndExam");
        ASSERT_TRUE(visible(windows::Form3));
        press(windows::Form3, "CmdExit");
        ASSERT_TRUE(visible(windows::Form1));
    }
    EXPECT_TRUE(hasTable());
    EXPECT_TRUE(storedReviewMarks(3).empty());
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    expectProgramRunning();
}

TEST_F(ReviewMarksTest, ABankThatTurnsReadOnlyKeepsTheMarksForTheAttemptAndSaysSoOnce) {
    startProgram();
    ASSERT_TRUE(launchExam(1));
    const QFile::Permissions writable = QFileInfo(bankPath()).permissions();
    ASSERT_TRUE(
        QFile::setPermissions(bankPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        PermissionsHold asAUser;
        QFile probe(bankPath());
        if (probe.open(QIODevice::ReadWrite)) {
            probe.close();
            QFile::setPermissions(bankPath(), writable);
            GTEST_SKIP() << "this process can write a read-only file";
        }
        const int first = shownId();
        toggleReviewMark();
        ASSERT_EQ(desktop().messages.size(), 1U) << messageLog().toStdString();
        EXPECT_TRUE(
            saidWith({QStringLiteral("marks for review cannot be stored"), schema::kBankFileName,
                      QStringLiteral("read-only"), QStringLiteral("kept until this exam ends")}))
            << messageLog().toStdString();
        EXPECT_TRUE(reviewMark()->isChecked());
        press(windows::Form211, "CmdNextQ");
        const int second = shownId();
        toggleReviewMark();
        press(windows::Form211, "CmdNextQ");
        EXPECT_EQ(desktop().messages.size(), 1U) << messageLog().toStdString(); // said once

        // Kept for the attempt: shown with their questions and on the item review screen.
        press(windows::Form211, "cmdPrevQ");
        EXPECT_EQ(shownId(), second);
        EXPECT_TRUE(reviewMark()->isChecked());
        press(windows::Form211, "cmdReviewItems");
        auto* items = control<QTableView>(windows::frmItemReview, "lstItems")->model();
        EXPECT_FALSE(items->index(0, 2).data().toString().isEmpty());
        EXPECT_FALSE(items->index(1, 2).data().toString().isEmpty());
        EXPECT_TRUE(items->index(2, 2).data().toString().isEmpty());
        press(windows::frmItemReview, "cmdReturn");
        EXPECT_TRUE(storedReviewMarks(1).empty());

        // Once the bank can be written again, the next change stores them all.
        QFile::setPermissions(bankPath(), writable);
        press(windows::Form211, "CmdNextQ");
        toggleReviewMark();
        const int third = shownId();
        EXPECT_EQ(storedReviewMarks(1), sorted({first, second, third}));
        EXPECT_EQ(desktop().messages.size(), 1U) << messageLog().toStdString();
        Forms::discardAll();
        settle();
    }
    QFile::setPermissions(bankPath(), writable);
    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
}

} // namespace
