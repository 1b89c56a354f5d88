// The score sheet's arithmetic on its own: score, verdict, category percentage, the
// category limits and the date and time texts.
#include "data/ExamConstants.h"
#include "results/Scoring.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// Question count for every exam. The cases below are worked for 71.
constexpr int kQuestions = exam_constants::kQuestionsPerExam;

// Wrong answers, the score they must give, and whether that score passes the pass mark.
struct ScoreCase {
    int wrong;
    int score;
    bool passes;
};

TEST(Scoring, ScoreOfSeventyOneQuestions) {
    // Integer division truncates: 1 wrong gives 70000 / 71 = 985.9, so 985. 35 wrong gives 36000 /
    // 71 = 507.04, so 507, and 70 wrong gives 1000 / 71, so 14.
    const ScoreCase cases[] = {
        {0, 1000, true},  {1, 985, true},  {17, 760, true}, {18, 746, false},
        {35, 507, false}, {70, 14, false}, {71, 0, false},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.wrong);
        const int score = scoring::score(kQuestions, c.wrong);
        EXPECT_EQ(score, c.score);
        EXPECT_EQ(scoring::passed(score, exam_constants::kPassScore), c.passes);
    }
}

TEST(Scoring, EveryScoreOfSeventyOneQuestionsIsTheExactWholePart) {
    // The whole range 0–71 is checked against 1000 × right / total. 17 and 18 wrong give 760 and
    // 746, which leaves the gap noted below.
    for (int wrong = 0; wrong <= kQuestions; ++wrong) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(scoring::score(kQuestions, wrong), 1000 * (kQuestions - wrong) / kQuestions);
        // No score between 747 and 759 can occur with 71 questions.
        const int score = scoring::score(kQuestions, wrong);
        EXPECT_FALSE(score > 746 && score < 760);
    }
}

TEST(Scoring, ScoreStaysOnTheScale) {
    // The score is held to 0–1000. More wrong than questions gives 0, zero questions gives 0
    // without dividing, and a negative wrong count gives 1000.
    EXPECT_EQ(scoring::score(kQuestions, 500), 0); // a bank with more rows than questions
    EXPECT_EQ(scoring::score(0, 0), 0);
    EXPECT_EQ(scoring::score(kQuestions, -3), 1000);
}

// Passing means a score at or above the mark, so exactly 750 passes and 749 does not.
TEST(Scoring, PassMarkItselfPasses) {
    EXPECT_TRUE(scoring::passed(750, 750));
    EXPECT_FALSE(scoring::passed(749, 750));
    EXPECT_TRUE(scoring::passed(1000, 750));
}

TEST(Scoring, VerdictTextsAndColours) {
    const scoring::Verdict pass = scoring::verdict(true);
    EXPECT_EQ(pass.text, QStringLiteral("Congratulations!"));
    EXPECT_EQ(pass.background, QColor(128, 255, 128));
    // The colour packed as red + 256·green + 65536·blue: 128 + 65280 + 8388608 = 8454016.
    EXPECT_EQ(pass.background.red() + 256 * pass.background.green() +
                  65536 * pass.background.blue(),
              8454016);
    const scoring::Verdict fail = scoring::verdict(false);
    EXPECT_EQ(fail.text, QStringLiteral("Sorry, please try again!"));
    EXPECT_EQ(fail.background, QColor(255, 192, 192));
    // Likewise 255 + 256·192 + 65536·192 = 255 + 49152 + 12582912 = 12632319.
    EXPECT_EQ(fail.background.red() + 256 * fail.background.green() +
                  65536 * fail.background.blue(),
              12632319);
}

TEST(Scoring, PercentageIsTheWholePart) {
    struct Case {
        int correct;
        int total;
        int percent;
    };
    // Percentages are truncated: 29 of 50 is 58, 1 of 7 is 14.28, so 14. A total of 0 gives 0
    // rather than dividing by zero.
    const Case cases[] = {{2, 3, 66},   {3, 3, 100},  {0, 3, 0}, {1, 3, 33},
                          {48, 62, 77}, {29, 50, 58}, {0, 0, 0}, {1, 7, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2").arg(c.correct).arg(c.total).toStdString());
        EXPECT_EQ(scoring::percentCorrect(c.correct, c.total), c.percent);
    }
}

TEST(Scoring, ScoreTexts) {
    EXPECT_EQ(scoring::onScoreScale(760), QStringLiteral("760/1000"));
    EXPECT_EQ(scoring::onScoreScale(0), QStringLiteral("0/1000"));
}

TEST(Scoring, CategoryCountMustFitTheTenPlaces) {
    // Only 1 to 10 categories fit the ten places. Zero and eleven each yield a message that names
    // the problem.
    EXPECT_FALSE(scoring::categoryCountProblem(1).has_value());
    EXPECT_FALSE(scoring::categoryCountProblem(10).has_value());
    ASSERT_TRUE(scoring::categoryCountProblem(0).has_value());
    EXPECT_TRUE(scoring::categoryCountProblem(0)->contains(QStringLiteral("no categories")));
    ASSERT_TRUE(scoring::categoryCountProblem(11).has_value());
    EXPECT_TRUE(scoring::categoryCountProblem(11)->contains(QStringLiteral("11 categories")));
    EXPECT_TRUE(scoring::categoryCountProblem(11)->contains(QStringLiteral("room for 10")));
}

TEST(Scoring, DateInTheShortFormat) {
    const QDate date(2026, 3, 7);
    // The locale's short date format is used, so the order, separator and zero padding follow the
    // locale.
    EXPECT_EQ(scoring::dateText(date, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("3/7/26"));
    EXPECT_EQ(scoring::dateText(date, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("07.03.26"));
}

TEST(Scoring, TimeWithSecondsButNoTimeZone) {
    const QTime time(14, 5, 9);
    // Seconds are always shown. The clock follows the locale: 12-hour with PM in US English,
    // 24-hour in German and in the C locale.
    EXPECT_EQ(scoring::timeText(time, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("2:05:09 PM"));
    EXPECT_EQ(scoring::timeText(time, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("14:05:09"));
    EXPECT_EQ(scoring::timeText(time, QLocale::c()), QStringLiteral("14:05:09"));
}

} // namespace
