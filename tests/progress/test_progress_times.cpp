// The time spent on each question of an attempt, kept with the attempt as the score sheet
// records it, and shown below the chosen attempt's breakdown: the average per question and
// the slowest five.
#include "ProgressTest.h"

#include <QTableView>

namespace {

using progress_test::part;
namespace Forms = platform::Forms;

// Drives a practice exam by hand, with helpers to read the bank, advance the exam's timers and
// read the Progress window's times line.
class ProgressTimesTest : public progress_test::ProgressTest {
protected:
    // Runs a query expected to yield one value and returns it as a number; it serves both for
    // single fields and for counts.
    qlonglong rows(const QString& sql) { return bank->scalar(sql).toLongLong(); }
    // Each simulated second fires every Ticker found under the window once, so N seconds means N
    // firings per ticker; the search is repeated every second.
    static void tick(platform::Form* window, int seconds) {
        for (int s = 0; s < seconds; ++s) {
            for (platform::Ticker* ticker : window->findChildren<platform::Ticker*>())
                ticker->fire();
        }
    }
    QString timesLine(QWidget* window) const {
        auto* line = part<QLabel>(window, "lblQuestionTimes");
        // A missing label fails this check but the test goes on, returning an empty text that then
        // fails the comparison instead of dereferencing null.
        EXPECT_NE(line, nullptr);
        return line == nullptr ? QString() : line->text();
    }
};

TEST_F(ProgressTimesTest, AnAttemptKeepsItsTimesAndProgressShowsTheAverageAndTheSlowestFive) {
    arrangeExam(1, 3);
    markExam(1, 0);
    // An attempt recorded before times were kept.
    bank->exec(QStringLiteral(
        "INSERT INTO progress_attempts (exam, candidate, ended_at, seconds_used, score, "
        "pass_score, passed) VALUES (1, 'Ada', '2020-01-01T09:00:00', 5400, 700, 750, 0)"));

    session().CandidateName = QStringLiteral("Ada");
    session().startPracticeExam(1);
    platform::Form* exam = Forms::show(windows::Form211);
    ASSERT_NE(exam, nullptr);
    // Seconds on questions 1 to 7 in turn; question 3 is visited twice.
    const int seconds[] = {100, 40, 280, 20, 65, 10, 125};
    // Each value is spent on the current question before Next moves on, so question k gets
    // seconds[k-1]: 640 seconds over the first seven questions.
    for (int s : seconds) {
        tick(exam, s);
        QTest::mouseClick(exam->findChild<QPushButton*>(QStringLiteral("CmdNextQ")),
                          Qt::LeftButton);
    }
    // After seven Nexts the exam stands on question 8; five Prev clicks bring it back to question
    // 3, whose time grows from 280 to 300.
    for (int back = 0; back < 5; ++back)
        QTest::mouseClick(exam->findChild<QPushButton*>(QStringLiteral("cmdPrevQ")),
                          Qt::LeftButton);
    tick(exam, 20); // question 3 again
    // The draw's question IDs in the order shown, so order[k] is the ID of question k+1 and the
    // expected texts need no fixed IDs.
    std::vector<int> order;
    for (const QVariant& id : column(QStringLiteral("SELECT ID FROM tblRandom ORDER BY sl_no")))
        order.push_back(id.toInt());
    ASSERT_EQ(order.size(), 71U);
    QTest::mouseClick(exam->findChild<QPushButton*>(QStringLiteral("cmdEndExam")), Qt::LeftButton);
    settle();
    platform::Form* sheet = Forms::find(windows::Form3);
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("CmdExit")), Qt::LeftButton);
    settle();
    // Ending the exam and leaving the score sheet raised no message box.
    ASSERT_TRUE(desktop().messages.empty());

    // Kept with the attempt; the attempt's own table is cleared with the marks.
    const qlonglong attempt = rows(QStringLiteral("SELECT max(attempt_id) FROM progress_attempts"));
    // The 640 seconds of the first pass plus the 20 back on question 3 make 660, spread over all
    // 71 drawn questions.
    EXPECT_EQ(rows(QStringLiteral("SELECT questions FROM attempt_times WHERE attempt_id = %1")
                       .arg(attempt)),
              71);
    EXPECT_EQ(
        rows(
            QStringLiteral("SELECT seconds FROM attempt_times WHERE attempt_id = %1").arg(attempt)),
        660);
    EXPECT_EQ(rows(QStringLiteral("SELECT seconds FROM attempt_question_times WHERE "
                                  "attempt_id = %1 AND question_id = %2")
                       .arg(attempt)
                       .arg(order[2])),
              300);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM exam_question_times")), 0);

    // 660 / 71 is about 9.3 seconds, shown as 0:09; the slowest five run 300, 125, 100, 65 and 40
    // seconds, longest first.
    const QString slowest =
        QStringLiteral("Time per question: 0:09 on average over 71 questions. Slowest: "
                       "question 3 (ID %1) 5:00, question 7 (ID %2) 2:05, question 1 (ID %3) "
                       "1:40, question 5 (ID %4) 1:05, question 2 (ID %5) 0:40.")
            .arg(order[2])
            .arg(order[6])
            .arg(order[0])
            .arg(order[4])
            .arg(order[1]);
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(timesLine(window), slowest);
    EXPECT_TRUE(part<QLabel>(window, "lblQuestionTimes")->isVisible());
    auto* attempts = part<QTableView>(window, "grdAttempts");
    // Down selects the second row, the 2020 attempt inserted above, which has no times.
    QTest::keyClick(attempts, Qt::Key_Down);
    EXPECT_EQ(timesLine(window), QStringLiteral("No time per question was kept for this attempt."));
    QTest::mouseClick(part<QPushButton>(window, "cmdClose"), Qt::LeftButton);
    settle();

    // A new draw and attempt leave the first one's times as they were.
    takeExam(1, QStringLiteral("Ada"), 30);
    window = openProgress();
    ASSERT_NE(window, nullptr);
    // The inserted 2020 attempt, the timed one and the new one.
    ASSERT_EQ(part<QTableView>(window, "grdAttempts")->model()->rowCount(), 3);
    // The new attempt's 30 seconds over 71 questions average under a second, so only the line's
    // start is checked; the whole line is printed on failure.
    EXPECT_TRUE(timesLine(window).startsWith(
        QStringLiteral("Time per question: 0:00 on average over 71 questions. Slowest: "
                       "question 1 (ID ")))
        << timesLine(window).toStdString();
    // The second row is now the timed attempt, whose line the later exam left unchanged.
    QTest::keyClick(part<QTableView>(window, "grdAttempts"), Qt::Key_Down);
    EXPECT_EQ(timesLine(window), slowest);

    // Clear History takes the times with the attempts.
    desktop().messageAnswers = {platform::Desktop::Button::Yes};
    // The queued Yes answers the confirmation, so the clearing goes ahead.
    QTest::mouseClick(part<QPushButton>(window, "cmdClearHistory"), Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM attempt_times")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM attempt_question_times")), 0);
}

} // namespace
