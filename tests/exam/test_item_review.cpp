// The item review screen driven as a candidate would: marking questions for review, the
// list of every drawn question with its state, the filters, opening a question by a click,
// a double click or Return (writing the marks left pending), going back, ending the exam
// after a confirmation that counts what is open, and the clock running out behind it.
#include "ItemReviewTest.h"

#include "platform/Forms.h"
#include "session/Windows.h"

#include <QApplication>
#include <QPointer>
#include <QStyleHints>

using exam_test::kAnswered;
using exam_test::kMarked;
using exam_test::kUnanswered;
using exam_test::Question;
using exam_test::questionById;
using platform::Desktop;
namespace Forms = platform::Forms;

namespace {

// Fixture for the item review screen. It adds one setup that leaves questions in each of the
// states the list tells apart.
class ItemReviewScreenTest : public exam_test::ItemReviewTest {
protected:
    // Question 1 answered and left, 2 marked, 3 answered and marked, 4 answered with its
    // mark still pending on screen.
    void answerAndMarkTheFirstFour() {
        answer(1);
        click("CmdNextQ");
        markForReview();
        click("CmdNextQ");
        answer(2);
        markForReview();
        click("CmdNextQ");
        // No Next follows this answer, so question 4's choice is on screen but not yet written to
        // the bank. The tests that check pending marks depend on stopping here.
        answer(3);
    }
};

TEST_F(ItemReviewScreenTest, AMarkForReviewIsKeptAndShownAgainWithItsQuestion) {
    openExam(1);
    // The draw order maps each number on screen to a bank ID, so order[1] is the ID of question 2.
    const std::vector<int> order = drawOrder();
    EXPECT_EQ(control<QCheckBox>("chkMarkForReview")->text(), QStringLiteral("&Mark for review"));
    EXPECT_FALSE(shownAsMarkedForReview());
    click("CmdNextQ");
    markForReview();
    // In the bank at once, so that a program that dies keeps it.
    EXPECT_EQ(storedReviewMarks(1), std::vector<int>{order[1]});
    // Leaving question 2 and coming back to it shows that the mark is restored when the question
    // is shown again, not only kept in the check box.
    click("CmdNextQ");
    EXPECT_FALSE(shownAsMarkedForReview());
    click("cmdPrevQ");
    EXPECT_TRUE(shownAsMarkedForReview());
    markForReview(); // unmarked again
    // The second toggle also takes effect in the bank at once, leaving exam 1 with no stored
    // review mark.
    EXPECT_TRUE(storedReviewMarks(1).empty());
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(ItemReviewScreenTest, ListsEveryQuestionWithItsStateCountingThePendingAnswer) {
    exam::Form211* exam = openExam(1);
    answerAndMarkTheFirstFour();
    exam::frmItemReview* screen = openReview();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(exam->isVisible());
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Item Review"));

    const std::vector<QStringList> rows = listedRows();
    // Exam 1 draws 71 questions. Every later count rests on this figure, such as 3 + 68 = 71, or
    // the 67 numbers from 5 to 71.
    ASSERT_EQ(rows.size(), 71U);
    // Each row also shows the time spent (no second has passed) and the question's words.
    const std::vector<int> order = drawOrder();
    // Numbers start at one, so question n is order[n - 1], and row(2, ...) names order[1].
    const auto row = [&order](std::size_t number, const QString& answer, const QString& review) {
        return QStringList{QString::number(number), answer, review, QStringLiteral("0:00"),
                           QStringLiteral("Question %1 of exam 1").arg(order[number - 1])};
    };
    EXPECT_EQ(rows[0], row(1, kAnswered, ""));
    EXPECT_EQ(rows[1], row(2, kUnanswered, kMarked));
    EXPECT_EQ(rows[2], row(3, kAnswered, kMarked));
    EXPECT_EQ(rows[3], row(4, kAnswered, "")); // pending, not yet written
    for (std::size_t i = 4; i < rows.size(); ++i)
        ASSERT_EQ(rows[i], row(i + 1, kUnanswered, ""));
    EXPECT_EQ(control<QLabel>("lblSummary", windows::frmItemReview)->text(),
              QStringLiteral("71 questions: 3 answered, 68 unanswered, 2 marked for review."));
    // The question the candidate came from is the one chosen, and the list is not scrolled
    // past the questions before it that fit above it.
    EXPECT_EQ(list()->currentIndex().row(), 3);
    // Events are processed before the top row is read, since the list's scrolling is only settled
    // once they have run.
    QApplication::processEvents();
    EXPECT_EQ(list()->rowAt(0), 0);
    // The list counted question 4 as answered, yet the bank still holds four zeros for it, so
    // opening the screen did not write its marks.
    EXPECT_EQ(storedMarks(1, shownId()), (std::vector<int>{0, 0, 0, 0}));

    // The exam clock runs on behind the screen, which shows it.
    passSeconds(30);
    // After 30 seconds the clock shows 01:29:30, which is 5370 of the 5400 seconds the time-up
    // test below passes.
    EXPECT_EQ(control<QLabel>("lblClock", windows::frmItemReview)->text(),
              QStringLiteral("01:29:30"));
}

TEST_F(ItemReviewScreenTest, TheFiltersShowTheUnansweredAndTheMarkedQuestions) {
    openExam(1);
    answerAndMarkTheFirstFour();
    openReview();
    clickWidget(control<QRadioButton>("optMarked", windows::frmItemReview));
    EXPECT_EQ(listedNumbers(), (std::vector<int>{2, 3}));
    clickWidget(control<QRadioButton>("optUnanswered", windows::frmItemReview));
    // Question 2 is marked but not answered, so it stays under this filter. With 5 to 71 that is 1
    // + 67 = 68 numbers, matching the summary.
    std::vector<int> unanswered{2};
    for (int n = 5; n <= 71; ++n)
        unanswered.push_back(n);
    EXPECT_EQ(listedNumbers(), unanswered);
    clickWidget(control<QRadioButton>("optAll", windows::frmItemReview));
    EXPECT_EQ(listedNumbers().size(), 71U);
}

// The three ways a candidate can open a question from the list. Each instance of OpeningTest runs
// with one of them.
enum class Opening { Click, DoubleClick, ReturnKey };

class OpeningTest : public ItemReviewScreenTest, public ::testing::WithParamInterface<Opening> {
protected:
    void open(int number) {
        // The point is used only by the two mouse cases. Return goes through the current index
        // instead.
        const QPoint at = pointOnRow(number);
        switch (GetParam()) {
        case Opening::Click:
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
            // A click opens once a double click can no longer follow.
            EXPECT_TRUE(reviewScreen()->isVisible());
            // The wait allows the system's double-click interval plus two seconds of slack before
            // the test fails.
            ASSERT_TRUE(
                QTest::qWaitFor([this] { return !reviewScreen()->isVisible(); },
                                QGuiApplication::styleHints()->mouseDoubleClickInterval() + 2000));
            break;
        case Opening::DoubleClick:
            // The first click and the second press: the question opens at once.
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
            break;
        case Opening::ReturnKey:
            // Return acts on the current index, so the row is chosen without a click, which could
            // itself open the question.
            list()->setCurrentIndex(indexOfNumber(number));
            QTest::keyClick(list(), Qt::Key_Return);
            break;
        }
    }
};

TEST_P(OpeningTest, OpensTheQuestionWithItsNumberAndWritesTheMarksLeftPending) {
    exam::Form211* exam = openExam(1);
    const std::vector<int> order = drawOrder();
    const int first = shownId();
    // Choice 2 of the first question stays pending. After question 30 is opened it is stored as
    // {0, 1, 0, 0}, the second of four marks set.
    answer(2);
    openReview();
    open(30);

    EXPECT_TRUE(exam->isVisible());
    EXPECT_FALSE(reviewScreen()->isVisible());
    EXPECT_EQ(shownId(), order[29]);
    EXPECT_EQ(shownNumber(), QStringLiteral("30"));
    // The session's question number follows the jump, which is why Next below leads to 31 rather
    // than to 2.
    EXPECT_EQ(session().QuestionNumber, 30);
    EXPECT_EQ(control<QPlainTextEdit>("text2(0)")->toPlainText(),
              QStringLiteral("Question %1 of exam 1").arg(order[29]));
    EXPECT_EQ(storedMarks(1, first), (std::vector<int>{0, 1, 0, 0}));
    // The steps go on from there.
    click("CmdNextQ");
    EXPECT_EQ(shownId(), order[30]);
    EXPECT_EQ(shownNumber(), QStringLiteral("31"));
    click("cmdPrevQ");
    // Two steps back from 31 reach 29, so Previous also continues from the opened number.
    click("cmdPrevQ");
    EXPECT_EQ(shownNumber(), QStringLiteral("29"));
    EXPECT_TRUE(desktop().messages.empty());
}

// The opening test runs once for each of Click, DoubleClick and ReturnKey.
INSTANTIATE_TEST_SUITE_P(ItemReview, OpeningTest,
                         ::testing::Values(Opening::Click, Opening::DoubleClick,
                                           Opening::ReturnKey));

TEST_F(ItemReviewScreenTest, ReturnToExamGoesBackToTheQuestionWithItsMarksStillPending) {
    exam::Form211* exam = openExam(1);
    click("CmdNextQ");
    click("CmdNextQ");
    const int id = shownId();
    // Two Next steps put question 3 on screen, and choice 3 is chosen there without leaving it.
    answer(3);
    openReview();
    // The filter is changed before Return to check that it does not alter which question the exam
    // goes back to.
    clickWidget(control<QRadioButton>("optMarked", windows::frmItemReview));
    click("cmdReturn", windows::frmItemReview);

    EXPECT_TRUE(exam->isVisible());
    EXPECT_FALSE(reviewScreen()->isVisible());
    EXPECT_EQ(shownId(), id);
    EXPECT_EQ(shownNumber(), QStringLiteral("3"));
    EXPECT_TRUE(choice(3)->isChecked());
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 0, 0, 0})); // still pending
    click("CmdNextQ");
    // Only leaving the question writes its marks: choice 3 becomes the third of four.
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 0, 1, 0}));

    // The screen shows the questions as they stand at every opening; the filter stays.
    openReview();
    EXPECT_TRUE(control<QRadioButton>("optMarked", windows::frmItemReview)->isChecked());
    clickWidget(control<QRadioButton>("optAll", windows::frmItemReview));
    // Row 2 is question 3, now read as answered because its marks were written.
    EXPECT_EQ(listedRows()[2][1], kAnswered);
    // Row 3 is question 4, where the candidate stood after the Next above.
    EXPECT_EQ(list()->currentIndex().row(), 3);
}

TEST_F(ItemReviewScreenTest, TheFrameCloseBoxGoesBackToTheExam) {
    exam::Form211* exam = openExam(1);
    openReview()->close();
    EXPECT_TRUE(exam->isVisible());
    // The exam window is still loaded, not merely shown, so closing the screen ended nothing.
    EXPECT_TRUE(Forms::isLoaded(windows::Form211));
}

// Escape goes back to the exam, at the question the candidate came from.
TEST_F(ItemReviewScreenTest, EscapeGoesBackToTheExam) {
    exam::Form211* exam = openExam(1);
    click("CmdNextQ");
    const int id = shownId();
    QWidget* screen = openReview();
    // The key press reaches the screen only once it is the active window, hence the wait.
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    QTest::keyClick(list(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(exam->isVisible());
    EXPECT_FALSE(reviewScreen()->isVisible());
    EXPECT_EQ(shownId(), id);
}

TEST_F(ItemReviewScreenTest, EndExamAsksNamingTheUnansweredAndMarkedQuestions) {
    // The start window is hidden so that only the exam and its screen remain. Exam 2 is opened,
    // and examMode 2 below shows which run was scored.
    startProgram();
    openExam(2);
    Forms::hide(windows::Form1);
    answerAndMarkTheFirstFour();
    const int pending = shownId();
    openReview();

    // Answers are used in order, one per message. No must leave the screen up and nothing scored.
    desktop().messageAnswers = {Desktop::Button::No};
    click("cmdEndExam", windows::frmItemReview);
    ASSERT_EQ(desktop().messages.size(), 1U);
    const Desktop::Message& asked = desktop().messages[0];
    EXPECT_EQ(asked.text, QStringLiteral("Do you really want to end the exam?\n\n"
                                         "68 questions are unanswered.\n"
                                         "2 questions are marked for review."));
    EXPECT_EQ(asked.buttons, Desktop::Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, Desktop::Button::No);
    EXPECT_EQ(asked.title, QStringLiteral("Corvanti"));
    EXPECT_TRUE(reviewScreen()->isVisible());
    EXPECT_FALSE(exam_test::lastScoring().has_value());

    desktop().messageAnswers = {Desktop::Button::Yes};
    click("cmdEndExam", windows::frmItemReview);
    ASSERT_TRUE(exam_test::lastScoring().has_value());
    EXPECT_EQ(exam_test::lastScoring()->examMode, 2);
    // Ending the exam scores the pending choice 3 of the last question shown, although Next was
    // never pressed on it.
    EXPECT_EQ(exam_test::lastScoring()->marks.at(pending), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_TRUE(Forms::find(windows::Form3)->isVisible());
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    EXPECT_FALSE(Forms::isLoaded(windows::frmItemReview));
}

TEST_F(ItemReviewScreenTest, TheConfirmationSpeaksOfOneQuestionInTheSingular) {
    openExam(1);
    // Seventy answers, each followed by Next, end on question 71. It is marked but left
    // unanswered, giving one of each.
    for (int n = 1; n < 71; ++n) {
        answer(1);
        click("CmdNextQ");
    }
    markForReview();
    openReview();
    desktop().messageAnswers = {Desktop::Button::No};
    click("cmdEndExam", windows::frmItemReview);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_EQ(desktop().messages[0].text,
              QStringLiteral("Do you really want to end the exam?\n\n"
                             "1 question is unanswered.\n1 question is marked for review."));
}

TEST_F(ItemReviewScreenTest, TimeUpUnderTheScreenClosesItAndShowsTheScoreSheet) {
    openExam(1);
    const int id = shownId();
    answer(4);
    // QPointer turns null when the screen object is deleted, which the last check reads.
    QPointer<exam::frmItemReview> screen(openReview());
    // 5400 seconds is the whole 01:30:00 the clock starts from, so time runs out while the screen
    // is in front.
    passSeconds(5400);

    EXPECT_FALSE(Forms::isLoaded(windows::frmItemReview));
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    ASSERT_TRUE(exam_test::lastScoring().has_value());
    // The answer still pending on the first question, choice 4, is scored as {0, 0, 0, 1}.
    EXPECT_EQ(exam_test::lastScoring()->marks.at(id), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_TRUE(Forms::find(windows::Form3)->isVisible());
    settle();
    // After pending events run, the screen is not only unloaded but deleted.
    EXPECT_TRUE(screen.isNull());
}

TEST_F(ItemReviewScreenTest, AnExamWithoutQuestionsOffersNoReviewAndNoCount) {
    openExam(exam_test::kShortExam);
    // kShortExam draws no questions, so both review controls are disabled and the count label
    // stays empty.
    EXPECT_FALSE(control<QPushButton>("cmdReviewItems")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>("chkMarkForReview")->isEnabled());
    EXPECT_TRUE(control<QLabel>("lblOfCount")->text().isEmpty());
    // Calling the handler directly, past the disabled button, must still not load the screen.
    examWindow()->cmdReviewItems_Click();
    EXPECT_FALSE(Forms::isLoaded(windows::frmItemReview));
}

} // namespace
