// The history's drill answers (version 2): a version 1 history brought up by the first
// drill answer, the questions missed before as the newest answer of each says, the drill
// answers per category since a time, and the questions a drill chooses from.
#include "../drill/DrillTest.h"

#include "data/DrillPool.h"

using namespace drill_test;

namespace {

class DrillHistoryTest : public DrillTest {
protected:
    history::DrillAnswer drillAnswer(int exam, int id, bool correct, const QDateTime& at) {
        history::DrillAnswer answer;
        answer.exam = exam;
        answer.questionId = id;
        answer.category = fixtureQuestion(id).category;
        answer.correct = correct;
        answer.answered = true;
        answer.given = {true, false, false, false};
        answer.answeredAt = at;
        return answer;
    }
    // Every question of the fixture bank.
    static std::vector<history::QuestionKey> everyQuestion() {
        std::vector<history::QuestionKey> keys;
        for (const auto& [exam, questions] : fixtureQuestions()) {
            for (const ArrangedQuestion& question : questions)
                keys.push_back({exam, question.id});
        }
        return keys;
    }
    std::vector<int> missedIds() {
        std::vector<int> ids;
        for (const history::QuestionKey& key :
             history::missedQuestions(bank->database(), everyQuestion()))
            ids.push_back(static_cast<int>(key.id));
        return ids;
    }
};

TEST_F(DrillHistoryTest, AVersionOneHistoryIsReadAndBroughtToVersionTwoByTheFirstDrillAnswer) {
    recordFirstAttempt();
    bank->exec(QStringLiteral("DROP TABLE progress_drill_answers"));
    bank->exec(QStringLiteral("UPDATE progress_version SET version = 1"));
    sqlite::Database& db = bank->database();
    const history::Availability before = history::check(db);
    EXPECT_TRUE(before.usable()) << before.problem.toStdString();
    EXPECT_EQ(before.version, 1);
    EXPECT_EQ(missedIds(), (std::vector<int>{1002, 1005, 1006}));
    EXPECT_TRUE(history::drillCategoryTallies(db, {}).empty());

    EXPECT_EQ(
        history::recordDrillAnswer(db, drillAnswer(1, 1002, true, QDateTime::currentDateTime())),
        std::nullopt);
    EXPECT_EQ(history::check(db).version, history::kFormatVersion);
    EXPECT_EQ(bank->count(QStringLiteral("progress_drill_answers")), 1);
    EXPECT_EQ(bank->count(QStringLiteral("progress_attempts")), 1);
    EXPECT_EQ(missedIds(), (std::vector<int>{1005, 1006}));
}

// The newest answer decides, a drill's counting as newer than an attempt's of the same
// second; a version 2 history that lost its drill table is damaged, not silently re-made.
TEST_F(DrillHistoryTest, TheNewestAnswerDecidesWhatWasMissed) {
    recordFirstAttempt(); // ended an hour ago: 1002, 1005, 1006 missed
    sqlite::Database& db = bank->database();
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime ended = QDateTime::fromString(
        bank->scalar(QStringLiteral("SELECT ended_at FROM progress_attempts")).toString(),
        Qt::ISODate);
    ASSERT_TRUE(ended.isValid());
    ASSERT_EQ(history::recordDrillAnswer(db, drillAnswer(1, 1001, false, now)), std::nullopt);
    ASSERT_EQ(history::recordDrillAnswer(db, drillAnswer(1, 1005, true, now.addSecs(-60))),
              std::nullopt);
    ASSERT_EQ(history::recordDrillAnswer(db, drillAnswer(1, 1005, false, now.addSecs(-30))),
              std::nullopt);
    ASSERT_EQ(history::recordDrillAnswer(db, drillAnswer(1, 1006, true, ended)), std::nullopt);
    ASSERT_EQ(history::recordDrillAnswer(db, drillAnswer(2, 2003, false, now)), std::nullopt);
    EXPECT_EQ(missedIds(), (std::vector<int>{1001, 1002, 1005, 2003}));

    // Per category since the attempt: Hardware 1 of 0 right, Security 3 answers 2 wrong.
    const std::vector<history::CategoryTally> tallies = history::drillCategoryTallies(db, ended);
    ASSERT_EQ(tallies.size(), 2U);
    EXPECT_EQ(tallies[0].category, kHardware);
    EXPECT_EQ(tallies[0].answered, 1);
    EXPECT_EQ(tallies[0].correct, 0);
    EXPECT_EQ(tallies[1].category, kSecurity);
    EXPECT_EQ(tallies[1].answered, 4);
    EXPECT_EQ(tallies[1].correct, 2);
    EXPECT_EQ(history::drillCategoryTallies(db, now.addSecs(-10)).size(), 2U);
    EXPECT_EQ(history::drillCategoryTallies(db, now.addSecs(-10))[1].answered, 1);

    bank->exec(QStringLiteral("DROP TABLE progress_drill_answers"));
    EXPECT_FALSE(history::check(db).usable());
    EXPECT_NE(history::recordDrillAnswer(db, drillAnswer(1, 1001, true, now)), std::nullopt);
}

// The attempts decide by their end, not by the order they were stored in; at one second the
// later stored decides; a question only an older attempt holds has its answer there; a
// question never answered is not missed; only the questions asked about are answered for.
TEST_F(DrillHistoryTest, TheNewestAttemptByItsEndDecidesAndOlderAttemptsFillIn) {
    const auto attempt = [this](const QString& endedAt, const std::map<int, int>& correct) {
        bank->exec(QStringLiteral("INSERT INTO progress_attempts (exam, candidate, ended_at, "
                                  "seconds_used, score, pass_score, passed) VALUES (1, 'Ada', "
                                  "'%1', 60, 0, 750, 0)")
                       .arg(endedAt));
        for (const auto& [id, right] : correct) {
            bank->exec(QStringLiteral("INSERT INTO progress_answers (attempt_id, question_id, "
                                      "given1, given2, given3, given4, correct, answered) "
                                      "SELECT max(attempt_id), %1, 1, 0, 0, 0, %2, 1 FROM "
                                      "progress_attempts")
                           .arg(id)
                           .arg(right));
        }
    };
    attempt(QStringLiteral("2026-03-02T10:00:00"), {{1001, 1}, {1002, 0}});
    // Stored later, ended earlier: it decides only what the newer ones do not hold.
    attempt(QStringLiteral("2026-03-01T10:00:00"), {{1001, 0}, {1002, 1}, {1003, 0}, {1004, 1}});
    // Ended at the same second as the first, stored after it.
    attempt(QStringLiteral("2026-03-02T10:00:00"), {{1001, 0}, {1004, 0}});
    EXPECT_EQ(missedIds(), (std::vector<int>{1001, 1002, 1003, 1004}));
    const std::vector<history::QuestionKey> some =
        history::missedQuestions(bank->database(), {{1, 1002}, {1, 1003}, {1, 1005}, {2, 1004}});
    EXPECT_EQ(some, (std::vector<history::QuestionKey>{{1, 1002}, {1, 1003}}));
}

TEST_F(DrillHistoryTest, ThePoolNamesEveryCategoryAQuestionCarries) {
    bank->addQuestion(3, 3005, {1, 0, 0, 0}, 7); // a number cat does not have
    bank->exec(QStringLiteral("UPDATE IIS_Exam3 SET catid = NULL WHERE ID = 3001"));
    const drillpool::Pool pool = drillpool::readPool(bank->database());
    ASSERT_EQ(pool.questions.size(), 11U);
    EXPECT_EQ(pool.questions.front().exam, 1);
    EXPECT_EQ(pool.questions.front().id, 1001);
    QStringList names;
    for (const drillpool::Category& category : pool.categories)
        names << QStringLiteral("%1 %2").arg(category.number).arg(category.name);
    EXPECT_EQ(names,
              (QStringList{"-1 No category", "0 Hardware", "1 Networking",
                           QStringLiteral("2 ") + kSecurityName, "3 Unused", "7 Category 7"}));
}

} // namespace
