// What the item review screen offers beside the list of states: the incomplete state of a
// multiple-answer question with fewer choices marked than its text asks for (in the list,
// the summary, the End Exam question and a filter), marking for review from the screen,
// each question's first words, Return after a filter, the sentence of an empty filter, and
// the time spent on each question.
#include "ItemReviewTest.h"

#include "platform/Forms.h"
#include "session/Windows.h"

#include <QApplication>
#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include <cmath>

using exam_test::kAnswered;
using exam_test::kIncomplete;
using exam_test::kMarked;
using exam_test::kUnanswered;
using exam_test::Question;
using exam_test::questionById;
using platform::Desktop;
namespace Forms = platform::Forms;

namespace {

enum Cell { kNumber = 0, kAnswer = 1, kReview = 2, kTime = 3, kWords = 4 };

bool multiple(const Question& q) {
    return q.type != "single_answer";
}

// WCAG's contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ItemReviewToolsTest : public exam_test::ItemReviewTest {
protected:
    // Every multiple-answer question of exam 1 asks for two answers, in a stem longer
    // than a row shows.
    void askForTwo() {
        bank->exec(QStringLiteral(
            "UPDATE IIS_Exam1 SET question = 'Question ' || ID || ': a technician must "
            "connect a laptop to a projector in a meeting room. Which two ports could be "
            "used? (Choose two.)' WHERE question_type IS NULL OR question_type <> "
            "'single_answer'"));
    }

    QRadioButton* filter(const char* name) const {
        return control<QRadioButton>(name, windows::frmItemReview);
    }
    QString summary() const {
        return control<QLabel>("lblSummary", windows::frmItemReview)->text();
    }
    const QStringList& rowOf(const std::vector<QStringList>& rows, int number) const {
        return rows.at(static_cast<std::size_t>(number - 1));
    }
    // Steps on until a question of the kind is shown, and gives its number.
    int nextOf(bool wantMultiple) {
        EXPECT_TRUE(exam_test::nextUntil(
            *this, 1, [wantMultiple](const Question& q) { return multiple(q) == wantMultiple; }));
        return shownNumber().toInt();
    }

    // A multiple-answer question with one of its two marks, one with both, and a
    // single-answer question answered (still pending on screen).
    struct Answered {
        int incomplete, complete, single;
    };
    Answered answerThree() {
        Answered a{};
        a.incomplete = nextOf(true);
        answer(1);
        click("CmdNextQ");
        a.complete = nextOf(true);
        answer(1);
        answer(3);
        click("CmdNextQ");
        a.single = nextOf(false);
        answer(2);
        return a;
    }
};

TEST_F(ItemReviewToolsTest, AQuestionWithFewerMarksThanItAsksForIsIncompleteEverywhere) {
    askForTwo();
    startProgram();
    openExam(1);
    Forms::hide(windows::Form1);
    const Answered a = answerThree();
    openReview();

    const std::vector<QStringList> rows = listedRows();
    EXPECT_EQ(rowOf(rows, a.incomplete)[kAnswer], kIncomplete);
    EXPECT_EQ(rowOf(rows, a.complete)[kAnswer], kAnswered);
    EXPECT_EQ(rowOf(rows, a.single)[kAnswer], kAnswered);
    // Its own colour besides the sign and the word, told apart from the unanswered one's
    // and from the answered one's (the list's text colour).
    QAbstractItemModel* model = list()->model();
    const QModelIndex incomplete = model->index(a.incomplete - 1, kAnswer);
    const QVariant colour = incomplete.data(Qt::ForegroundRole);
    ASSERT_TRUE(colour.isValid());
    const QColor shown = colour.value<QBrush>().color();
    EXPECT_NE(shown, model->index(70, kAnswer).data(Qt::ForegroundRole).value<QBrush>().color());
    EXPECT_NE(shown, list()->palette().color(QPalette::Text));
    EXPECT_EQ(incomplete.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Incomplete"));
    EXPECT_EQ(summary(), QStringLiteral("71 questions: 2 answered, 68 unanswered, 0 marked for "
                                        "review, 1 incomplete."));

    desktop().messageAnswers = {Desktop::Button::No};
    click("cmdEndExam", windows::frmItemReview);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_EQ(desktop().messages[0].text, QStringLiteral("Do you really want to end the exam?\n\n"
                                                         "68 questions are unanswered.\n"
                                                         "1 question is incomplete.\n"
                                                         "0 questions are marked for review."));

    // The second mark makes it answered.
    clickWidget(control<QRadioButton>("optAll", windows::frmItemReview));
    list()->setCurrentIndex(indexOfNumber(a.incomplete));
    QTest::keyClick(list(), Qt::Key_Return);
    answer(3);
    openReview();
    EXPECT_EQ(rowOf(listedRows(), a.incomplete)[kAnswer], kAnswered);
    EXPECT_EQ(summary(),
              QStringLiteral("71 questions: 3 answered, 68 unanswered, 0 marked for review."));
}

TEST_F(ItemReviewToolsTest, TheIncompleteFilterListsTheUnansweredAndTheIncomplete) {
    askForTwo();
    openExam(1);
    const Answered a = answerThree();
    openReview();
    clickWidget(filter("optIncomplete"));
    std::vector<int> open;
    for (int n = 1; n <= 71; ++n) {
        if (n != a.complete && n != a.single)
            open.push_back(n);
    }
    EXPECT_EQ(listedNumbers(), open);
    EXPECT_FALSE(control<QLabel>("lblNoItems", windows::frmItemReview)->isVisible());
}

// Return, with the focus still on the filter just chosen, opens the question the list has
// chosen.
TEST_F(ItemReviewToolsTest, ReturnAfterAFilterOpensTheChosenQuestion) {
    openExam(1);
    const std::vector<int> order = drawOrder();
    answer(1);
    click("CmdNextQ");
    markForReview();
    click("CmdNextQ");
    markForReview();
    click("CmdNextQ");
    exam::Form211* exam = examWindow();
    exam::frmItemReview* screen = openReview();
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    clickWidget(filter("optMarked"));
    ASSERT_TRUE(filter("optMarked")->hasFocus());
    EXPECT_EQ(listedNumbers(), (std::vector<int>{2, 3}));
    const int chosen = list()->currentIndex().siblingAtColumn(kNumber).data().toInt();
    ASSERT_EQ(chosen, 2);
    QTest::keyClick(filter("optMarked"), Qt::Key_Return);
    EXPECT_TRUE(exam->isVisible());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(shownNumber(), QStringLiteral("2"));
    EXPECT_EQ(shownId(), order[1]);
}

TEST_F(ItemReviewToolsTest, AFilterWithoutQuestionsSaysSoInTheList) {
    openExam(1);
    exam::frmItemReview* screen = openReview();
    auto* sentence = control<QLabel>("lblNoItems", windows::frmItemReview);
    ASSERT_NE(sentence, nullptr);
    EXPECT_FALSE(sentence->isVisible());
    clickWidget(filter("optMarked"));
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_TRUE(sentence->isVisible());
    EXPECT_EQ(sentence->text(), QStringLiteral("No question is marked for review."));
    // In the list's area, where the rows would be.
    EXPECT_TRUE(list()->viewport()->isAncestorOf(sentence));
    EXPECT_FALSE(control<QPushButton>("cmdMarkForReview", windows::frmItemReview)->isEnabled());
    // Nothing to open: Return leaves the screen in front.
    QTest::keyClick(filter("optMarked"), Qt::Key_Return);
    EXPECT_TRUE(screen->isVisible());
    clickWidget(filter("optAll"));
    EXPECT_FALSE(sentence->isVisible());
    EXPECT_EQ(list()->model()->rowCount(), 71);
}

TEST_F(ItemReviewToolsTest, MarkingFromTheScreenLandsInTheBankAndInTheExamWindow) {
    openExam(1);
    const std::vector<int> order = drawOrder();
    click("CmdNextQ"); // on question 2
    openReview();
    auto* button = control<QPushButton>("cmdMarkForReview", windows::frmItemReview);
    ASSERT_NE(button, nullptr);

    // The button, on question 5.
    list()->setCurrentIndex(indexOfNumber(5));
    EXPECT_EQ(button->text(), QStringLiteral("Mar&k for Review"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(storedReviewMarks(1), std::vector<int>{order[4]});
    EXPECT_EQ(rowOf(listedRows(), 5)[kReview], kMarked);
    EXPECT_EQ(list()->currentIndex().row(), 4);
    EXPECT_EQ(button->text(), QStringLiteral("Unmar&k for Review"));
    EXPECT_EQ(summary(),
              QStringLiteral("71 questions: 0 answered, 71 unanswered, 1 marked for review."));

    // Space on the list, on question 7 and on question 2, the one the candidate came from.
    list()->setCurrentIndex(indexOfNumber(7));
    QTest::keyClick(list(), Qt::Key_Space);
    list()->setCurrentIndex(indexOfNumber(2));
    QTest::keyClick(list(), Qt::Key_Space);
    std::vector<int> expected{order[1], order[4], order[6]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(storedReviewMarks(1), expected);

    // Unmarked again under the Marked filter, it leaves the list.
    clickWidget(filter("optMarked"));
    EXPECT_EQ(listedNumbers(), (std::vector<int>{2, 5, 7}));
    list()->setCurrentIndex(indexOfNumber(7));
    QTest::keyClick(list(), Qt::Key_Space);
    EXPECT_EQ(listedNumbers(), (std::vector<int>{2, 5}));
    expected = {order[1], order[4]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(storedReviewMarks(1), expected);

    // The exam window shows the marks: the question it holds at once, the others as they
    // come.
    click("cmdReturn", windows::frmItemReview);
    EXPECT_EQ(shownNumber(), QStringLiteral("2"));
    EXPECT_TRUE(shownAsMarkedForReview());
    click("CmdNextQ");
    click("CmdNextQ");
    click("CmdNextQ");
    EXPECT_EQ(shownNumber(), QStringLiteral("5"));
    EXPECT_TRUE(shownAsMarkedForReview());
    click("CmdNextQ");
    click("CmdNextQ");
    EXPECT_FALSE(shownAsMarkedForReview());
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(ItemReviewToolsTest, EachRowShowsTheFirstWordsOfItsQuestion) {
    askForTwo();
    openExam(1);
    const std::vector<int> order = drawOrder();
    openReview();
    const std::vector<QStringList> rows = listedRows();
    for (int n = 1; n <= 71; ++n) {
        const int id = order[static_cast<std::size_t>(n - 1)];
        const QString expected =
            multiple(questionById(1, id))
                ? QStringLiteral("Question %1: a technician must connect a laptop to a\u2026")
                      .arg(id)
                : QStringLiteral("Question %1 of exam 1").arg(id);
        ASSERT_EQ(rowOf(rows, n)[kWords], expected) << n;
    }
}

TEST_F(ItemReviewToolsTest, TheTimeOnEachQuestionIsSummedOverVisitsAndKeptInTheBank) {
    openExam(1);
    const std::vector<int> order = drawOrder();
    const auto stored = [this](int id) {
        const QVariant table = bank->scalar(QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE name = 'exam_question_times'"));
        if (table.toInt() == 0)
            return -1;
        const QVariant seconds = bank->scalar(
            QStringLiteral("SELECT seconds FROM exam_question_times WHERE exam = 1 AND ID = %1")
                .arg(id));
        return seconds.isNull() ? -1 : seconds.toInt();
    };
    passSeconds(65);
    EXPECT_EQ(stored(order[0]), -1); // not left yet
    click("CmdNextQ");
    EXPECT_EQ(stored(order[0]), 65);
    passSeconds(3);
    click("cmdPrevQ");
    EXPECT_EQ(stored(order[1]), 3);
    passSeconds(10);

    // On the list no question is being worked on: its seconds go to none.
    openReview();
    passSeconds(30);
    std::vector<QStringList> rows = listedRows();
    EXPECT_EQ(rowOf(rows, 1)[kTime], QStringLiteral("1:15"));
    EXPECT_EQ(rowOf(rows, 2)[kTime], QStringLiteral("0:03"));
    EXPECT_EQ(rowOf(rows, 3)[kTime], QStringLiteral("0:00"));
    click("cmdReturn", windows::frmItemReview);
    openReview();
    EXPECT_EQ(rowOf(listedRows(), 1)[kTime], QStringLiteral("1:15"));
    // The clock itself counted every second.
    EXPECT_EQ(control<QLabel>("lblClock", windows::frmItemReview)->text(),
              QStringLiteral("01:28:12"));

    // End Exam writes what the question in the window still held.
    click("cmdReturn", windows::frmItemReview);
    passSeconds(5);
    click("cmdEndExam");
    EXPECT_EQ(stored(order[0]), 80);
    EXPECT_EQ(stored(order[1]), 3);
}

TEST_F(ItemReviewToolsTest, ANewDrawStartsWithoutTimes) {
    openExam(1);
    passSeconds(20);
    click("CmdNextQ");
    ASSERT_EQ(bank->scalar(QStringLiteral("SELECT count(*) FROM exam_question_times")).toInt(), 1);
    Forms::discardAll();
    settle();
    session().QuestionNumber = 0;
    openExam(1);
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT count(*) FROM exam_question_times")).toInt(), 0);
    openReview();
    for (const QStringList& row : listedRows())
        ASSERT_EQ(row[kTime], QStringLiteral("0:00"));
}

// The colour of the word Incomplete comes from the application's palette and reads on the
// list's grounds, light or dark.
TEST_F(ItemReviewToolsTest, TheIncompleteColourReadsOnLightAndDarkGrounds) {
    askForTwo();
    openExam(1);
    const int number = nextOf(true);
    answer(1);
    openReview();
    const QPalette original = QApplication::palette();
    const std::pair<QColor, QColor> grounds[] = {
        {Qt::white, QColor(245, 245, 245)},
        {QColor(30, 30, 30), QColor(45, 45, 45)},
        {Qt::black, Qt::black},
        {QColor(255, 255, 220), QColor(240, 240, 200)},
    };
    for (const auto& [base, alternate] : grounds) {
        QPalette palette = original;
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::AlternateBase, alternate);
        QApplication::setPalette(palette);
        const QColor shown = list()
                                 ->model()
                                 ->index(number - 1, kAnswer)
                                 .data(Qt::ForegroundRole)
                                 .value<QBrush>()
                                 .color();
        EXPECT_GE(contrast(shown, base), 4.5) << base.name().toStdString();
        EXPECT_GE(contrast(shown, alternate), 4.5) << alternate.name().toStdString();
    }
    QApplication::setPalette(original);
}

} // namespace
