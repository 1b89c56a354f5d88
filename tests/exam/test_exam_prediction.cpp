// As an exam starts, the study model's readiness and expected score are stored with it;
// with too few answers, or a history that cannot take them, nothing is, and the exam starts
// all the same, without a word.
#include "ExamTest.h"

#include "data/History.h"
#include "exam/StartPrediction.h"

using namespace exam_test;

namespace {

class ExamPredictionTest : public ExamTest {
protected:
    // Drill answers of the first `count` questions of exam 1, five days ago: every third
    // wrong.
    void answerInDrills(int count) {
        int given = 0;
        for (const testing_support::ArrangedQuestion& question :
             testing_support::examMixQuestions(1)) {
            if (given++ == count)
                break;
            history::DrillAnswer answer;
            answer.exam = 1;
            answer.questionId = question.id;
            answer.category = question.category;
            answer.correct = given % 3 != 0;
            answer.answered = true;
            answer.answeredAt = QDateTime::currentDateTime().addDays(-5);
            ASSERT_EQ(history::recordDrillAnswer(bank->database(), answer), std::nullopt);
        }
    }
    int predictions() {
        return bank->scalar(QStringLiteral("SELECT count(*) FROM study_predictions")).toInt();
    }
};

TEST_F(ExamPredictionTest, TheReadinessAndExpectedScoreAreStoredAsTheExamStarts) {
    answerInDrills(30); // ten questions of each of the three categories
    const std::optional<exam::StartPrediction> expected =
        exam::predictStart(bank->database(), 1, QDateTime::currentDateTime());
    ASSERT_TRUE(expected.has_value());
    exam::Form211* window = openExam(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(drawOrder().size(), 71U);
    ASSERT_EQ(predictions(), 1);
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT exam FROM study_predictions")).toInt(), 1);
    EXPECT_NEAR(bank->scalar(QStringLiteral("SELECT readiness FROM study_predictions")).toDouble(),
                expected->readiness, 1e-9);
    EXPECT_NEAR(
        bank->scalar(QStringLiteral("SELECT expected_score FROM study_predictions")).toDouble(),
        expected->expectedScore, 1e-6);
    // About two in three right: a figure between the extremes.
    EXPECT_GT(expected->expectedScore, 300);
    EXPECT_LT(expected->expectedScore, 900);
    EXPECT_TRUE(desktop().messages.empty());
}

// Too few answers (fewer than five questions of a category seen), or a history written by
// a newer program: nothing stored, nothing said, the exam runs.
TEST_F(ExamPredictionTest, NothingIsStoredAndNothingSaidWhenThereIsNoFigureOrNoRoom) {
    struct Case {
        const char* what;
        int answered;
        bool newerHistory;
    };
    for (const Case& c : {Case{"no answers", 0, false}, Case{"too few", 9, false},
                          Case{"newer history", 30, true}}) {
        SCOPED_TRACE(c.what);
        answerInDrills(c.answered);
        if (c.newerHistory)
            bank->exec(QStringLiteral("UPDATE progress_version SET version = 99"));
        exam::Form211* window = openExam(1);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(drawOrder().size(), 71U);
        EXPECT_TRUE(desktop().messages.empty());
        if (!c.newerHistory)
            EXPECT_EQ(predictions(), 0);
        else
            EXPECT_EQ(bank->scalar(QStringLiteral("SELECT count(*) FROM study_predictions "
                                                  "WHERE readiness IS NOT NULL"))
                          .toInt(),
                      0);
        platform::Forms::unload(windows::Form211);
        settle();
    }
}

} // namespace
