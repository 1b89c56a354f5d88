// What the study model reads from the history and what it keeps there (history version 3):
// the marks for review of an attempt's answers, a version 2 history brought up by the
// first write, the answer log in time order, the settings and the readiness stored with an
// attempt.
#include "../drill/DrillTest.h"

#include "data/Connection.h"
#include "data/DrillPool.h"
#include "data/ReviewMarkTable.h"
#include "results/Scoring.h"
#include "study/StudyModel.h"
#include "study/StudyStore.h"

using namespace drill_test;

namespace {

class StudyHistoryTest : public DrillTest {
protected:
    history::DrillAnswer drillAnswer(int id, bool correct, const QDateTime& at) {
        history::DrillAnswer answer;
        answer.exam = 1;
        answer.questionId = id;
        answer.category = fixtureQuestion(id).category;
        answer.correct = correct;
        answer.answered = true;
        answer.given = {true, false, false, false};
        answer.answeredAt = at;
        return answer;
    }
    QDateTime attemptEnd() {
        return QDateTime::fromString(
            bank->scalar(QStringLiteral("SELECT max(ended_at) FROM progress_attempts")).toString(),
            Qt::ISODate);
    }
    // The bank as a version 2 history left it: no marks kept, no study tables.
    void makeVersionTwo() {
        bank->exec(QStringLiteral("ALTER TABLE progress_answers DROP COLUMN marked"));
        bank->exec(QStringLiteral("DROP TABLE study_settings"));
        bank->exec(QStringLiteral("DROP TABLE study_predictions"));
        bank->exec(QStringLiteral("UPDATE progress_version SET version = 2"));
    }
};

// The marks for review of the attempt, still in review_marks when the score sheet records
// it, are kept with its answers: a right answer marked for review is rated Hard.
TEST_F(StudyHistoryTest, AnAttemptKeepsWhichAnswersWereMarkedForReview) {
    {
        data::Connection connection = data::Connection::open(bankPath);
        data::review_marks::set(connection, 1, 1001, true); // right
        data::review_marks::set(connection, 1, 1002, true); // wrong
        data::review_marks::set(connection, 2, 1003, true); // another exam's mark
    }
    recordFirstAttempt();
    const std::vector<history::LoggedAnswer> log = history::answerLog(bank->database());
    ASSERT_EQ(log.size(), 6U);
    std::map<qlonglong, history::LoggedAnswer> byId;
    for (const history::LoggedAnswer& answer : log)
        byId[answer.questionId] = answer;
    EXPECT_TRUE(byId[1001].marked);
    EXPECT_TRUE(byId[1002].marked);
    EXPECT_FALSE(byId[1003].marked);
    EXPECT_EQ(study::rating(byId[1001]), study::fsrs::Rating::Hard);
    EXPECT_EQ(study::rating(byId[1002]), study::fsrs::Rating::Again);
    EXPECT_EQ(study::rating(byId[1003]), study::fsrs::Rating::Good);
    EXPECT_EQ(byId[1001].category, kHardware);
    EXPECT_EQ(byId[1005].category, kSecurity);
    EXPECT_EQ(byId[1001].at, history::wallSeconds(attemptEnd()));
}

// A version 2 history is read as it is (nothing marked) and brought to version 3 by the
// first write: the column and the tables added, every answer kept.
TEST_F(StudyHistoryTest, AVersionTwoHistoryIsReadAndBroughtToVersionThreeByTheFirstWrite) {
    recordFirstAttempt();
    ASSERT_EQ(history::recordDrillAnswer(bank->database(),
                                         drillAnswer(1002, true, QDateTime::currentDateTime())),
              std::nullopt);
    makeVersionTwo();
    sqlite::Database& db = bank->database();
    EXPECT_EQ(history::check(db).version, 2);
    EXPECT_TRUE(history::check(db).usable());
    const std::vector<history::LoggedAnswer> before = history::answerLog(db);
    ASSERT_EQ(before.size(), 7U);
    EXPECT_TRUE(std::none_of(before.begin(), before.end(),
                             [](const history::LoggedAnswer& a) { return a.marked; }));
    EXPECT_EQ(history::studySettings(db).targetRetention, 0.9);
    EXPECT_TRUE(history::predictionOutcomes(db).empty());

    history::StudySettings settings;
    settings.targetRetention = 0.85;
    ASSERT_EQ(history::saveStudySettings(db, settings), std::nullopt);
    EXPECT_EQ(history::check(db).version, 3);
    EXPECT_EQ(bank->count(QStringLiteral("progress_answers")), 6);
    EXPECT_EQ(bank->count(QStringLiteral("progress_drill_answers")), 1);
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT sum(marked) FROM progress_answers")).toInt(), 0);
    EXPECT_EQ(history::answerLog(db).size(), 7U);
    EXPECT_EQ(history::studySettings(db).targetRetention, 0.85);
}

// A version 3 history without one of its parts is damaged, not silently made again.
TEST_F(StudyHistoryTest, AVersionThreeHistoryWithoutItsStudyTablesIsDamaged) {
    recordFirstAttempt();
    bank->exec(QStringLiteral("DROP TABLE study_predictions"));
    const history::Availability found = history::check(bank->database());
    EXPECT_EQ(found.state, history::Availability::State::Damaged);
    EXPECT_TRUE(found.problem.contains(QStringLiteral("study_predictions")))
        << found.problem.toStdString();
    EXPECT_TRUE(history::answerLog(bank->database()).empty());
}

// Attempts and drill answers in one log, in time order: of one second, the attempt's first.
TEST_F(StudyHistoryTest, TheAnswerLogHoldsAttemptsAndDrillsInTimeOrder) {
    recordFirstAttempt(); // an hour ago
    sqlite::Database& db = bank->database();
    const QDateTime ended = attemptEnd();
    ASSERT_EQ(history::recordDrillAnswer(db, drillAnswer(1005, true, ended)), std::nullopt);
    ASSERT_EQ(history::recordDrillAnswer(db, drillAnswer(1002, false, ended.addSecs(-600))),
              std::nullopt);
    ASSERT_EQ(history::recordDrillAnswer(db, drillAnswer(1004, true, ended.addSecs(60))),
              std::nullopt);
    const std::vector<history::LoggedAnswer> log = history::answerLog(db);
    ASSERT_EQ(log.size(), 9U);
    EXPECT_TRUE(log[0].drill);
    EXPECT_EQ(log[0].questionId, 1002);
    for (size_t i = 1; i <= 6; ++i)
        EXPECT_FALSE(log[i].drill) << i;
    EXPECT_TRUE(log[7].drill);
    EXPECT_EQ(log[7].questionId, 1005);
    EXPECT_EQ(log[7].category, kSecurity);
    EXPECT_EQ(log[8].questionId, 1004);
    for (size_t i = 1; i < log.size(); ++i)
        EXPECT_LE(log[i - 1].at, log[i].at);
    EXPECT_EQ(log[8].at - log[7].at, 60);
}

TEST_F(StudyHistoryTest, SettingsAreKeptAndAValueOutOfRangeIsNotTaken) {
    sqlite::Database& db = bank->database();
    history::StudySettings settings = history::studySettings(db);
    EXPECT_FALSE(settings.examDate.has_value());
    EXPECT_EQ(settings.targetRetention, 0.9);
    settings.examDate = QDate(2027, 3, 14);
    settings.targetRetention = 0.93;
    ASSERT_EQ(history::saveStudySettings(db, settings), std::nullopt);
    settings = history::studySettings(db);
    EXPECT_EQ(settings.examDate, QDate(2027, 3, 14));
    EXPECT_DOUBLE_EQ(settings.targetRetention, 0.93);
    settings.examDate.reset();
    ASSERT_EQ(history::saveStudySettings(db, settings), std::nullopt);
    EXPECT_FALSE(history::studySettings(db).examDate.has_value());
    bank->exec(QStringLiteral("UPDATE study_settings SET value = '0.5' WHERE name = "
                              "'target_retention'"));
    EXPECT_EQ(history::studySettings(db).targetRetention, 0.9);
    // Settings are the candidate's, not history: clearing the history keeps them.
    settings.targetRetention = 0.8;
    ASSERT_EQ(history::saveStudySettings(db, settings), std::nullopt);
    history::clear(db);
    EXPECT_DOUBLE_EQ(history::studySettings(db).targetRetention, 0.8);
}

// The readiness stored as an exam starts is tied to the attempt it came to; a start that
// never reached a score sheet is replaced by the next start of that exam; clearing the
// history removes them.
TEST_F(StudyHistoryTest, TheReadinessStoredAtAStartIsTiedToItsAttempt) {
    sqlite::Database& db = bank->database();
    const QDateTime start = QDateTime::currentDateTime().addSecs(-4000);
    ASSERT_EQ(history::recordPrediction(db, 1, start.addSecs(-90000), 0.2, 600), std::nullopt);
    ASSERT_EQ(history::recordPrediction(db, 2, start, 0.5, 700), std::nullopt);
    ASSERT_EQ(history::recordPrediction(db, 1, start, 0.64, 742.5), std::nullopt);
    EXPECT_EQ(bank->count(QStringLiteral("study_predictions")), 2);
    EXPECT_TRUE(history::predictionOutcomes(db).empty());
    recordFirstAttempt();
    const std::vector<history::PredictionOutcome> outcomes = history::predictionOutcomes(db);
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_EQ(outcomes[0].exam, 1);
    EXPECT_DOUBLE_EQ(outcomes[0].readiness, 0.64);
    EXPECT_DOUBLE_EQ(outcomes[0].expectedScore, 742.5);
    EXPECT_EQ(outcomes[0].score, 500);
    EXPECT_FALSE(outcomes[0].passed);
    history::clear(db);
    EXPECT_EQ(bank->count(QStringLiteral("study_predictions")), 0);
}

// The exams' own tables are never touched by what the study model stores.
TEST_F(StudyHistoryTest, StoringSettingsAndReadinessLeavesTheExamTablesAlone) {
    recordFirstAttempt();
    QStringList ours = nonExamTables();
    ours << QStringLiteral("study_settings") << QStringLiteral("study_predictions");
    const BankSnapshot before = BankSnapshot::take(bankPath, ours);
    history::StudySettings settings;
    settings.examDate = QDate(2027, 1, 2);
    ASSERT_EQ(history::saveStudySettings(bank->database(), settings), std::nullopt);
    ASSERT_EQ(
        history::recordPrediction(bank->database(), 2, QDateTime::currentDateTime(), 0.4, 700),
        std::nullopt);
    EXPECT_TRUE(BankSnapshot::take(bankPath, ours) == before);
}

// The replay taken up from the cache gives, to the last bit, what the replay of the whole
// log gives: when the cache is made, with answers added since (replayed on top), with a
// drill answer dated before the cache's place (the whole log replayed), with a question
// moved to another category, and once the history is cleared.
TEST_F(StudyHistoryTest, TheReplayFromTheCacheIsTheReplayOfTheWholeLog) {
    sqlite::Database& db = bank->database();
    const QDateTime today = QDateTime(QDate::currentDate(), QTime(12, 0));
    const qint64 now = history::wallSeconds(today.addSecs(3600));
    const study::ExamShape exam =
        study::examShape(drillpool::readPool(db), 0, 9, 750, scoring::score);
    const auto attempt = [&](int daysAgo, const std::map<int, std::vector<int>>& marks) {
        for (const auto& [id, given] : marks)
            bank->setMarks(1, id, given);
        history::AttemptRecord record;
        record.exam = 1;
        record.candidate = QStringLiteral("Ada");
        record.endedAt = today.addDays(-daysAgo);
        record.score = 500;
        record.passScore = 750;
        sqlite::Transaction transaction(db);
        ASSERT_EQ(history::recordAttempt(db, record), std::nullopt);
        transaction.commit();
    };
    const auto drill = [&](int id, bool correct, int daysAgo) {
        ASSERT_EQ(history::recordDrillAnswer(db, drillAnswer(id, correct, today.addDays(-daysAgo))),
                  std::nullopt);
    };
    const auto expectSame = [&](const char* step) {
        SCOPED_TRACE(step);
        const study::StudyView plain =
            study::evaluate(history::answerLog(db), history::studySettings(db), exam,
                            history::predictionOutcomes(db), now);
        const study::StudyView fast = study::evaluateBank(db, exam, now);
        ASSERT_EQ(fast.replay.questions.size(), plain.replay.questions.size());
        for (size_t i = 0; i < plain.replay.questions.size(); ++i) {
            const study::QuestionState& a = fast.replay.questions[i];
            const study::QuestionState& b = plain.replay.questions[i];
            EXPECT_TRUE(a.key == b.key) << i;
            EXPECT_EQ(a.category, b.category) << i;
            EXPECT_EQ(a.objective, b.objective) << i;
            // Exact: the cache keeps every bit of the state it replayed.
            EXPECT_EQ(a.memory.stability, b.memory.stability) << i;
            EXPECT_EQ(a.memory.difficulty, b.memory.difficulty) << i;
            EXPECT_EQ(a.known, b.known) << i;
            EXPECT_EQ(a.firstAt, b.firstAt) << i;
            EXPECT_EQ(a.lastAt, b.lastAt) << i;
            EXPECT_EQ(a.answers, b.answers) << i;
            EXPECT_EQ(a.lapses, b.lapses) << i;
            EXPECT_EQ(a.lastCorrect, b.lastCorrect) << i;
            EXPECT_EQ(a.lastDrill, b.lastDrill) << i;
        }
        ASSERT_EQ(fast.categories.size(), plain.categories.size());
        for (size_t i = 0; i < plain.categories.size(); ++i) {
            EXPECT_EQ(fast.categories[i].category, plain.categories[i].category) << i;
            EXPECT_EQ(fast.categories[i].alpha, plain.categories[i].alpha) << i;
            EXPECT_EQ(fast.categories[i].beta, plain.categories[i].beta) << i;
            EXPECT_EQ(fast.categories[i].questionsSeen, plain.categories[i].questionsSeen) << i;
            EXPECT_EQ(fast.categories[i].answers, plain.categories[i].answers) << i;
        }
        ASSERT_EQ(fast.due.size(), plain.due.size());
        for (size_t i = 0; i < plain.due.size(); ++i) {
            EXPECT_TRUE(fast.due[i].key == plain.due[i].key) << i;
            EXPECT_EQ(fast.due[i].dueDay, plain.due[i].dueDay) << i;
            EXPECT_EQ(fast.due[i].recallNow, plain.due[i].recallNow) << i;
        }
        EXPECT_EQ(fast.readiness.chance, plain.readiness.chance);
        EXPECT_EQ(fast.readiness.low, plain.readiness.low);
        EXPECT_EQ(fast.readiness.high, plain.readiness.high);
        EXPECT_EQ(fast.readiness.expectedScore, plain.readiness.expectedScore);
        EXPECT_EQ(fast.readinessLine, plain.readinessLine);
        EXPECT_EQ(fast.costLine, plain.costLine);
        EXPECT_EQ(fast.dueLine, plain.dueLine);
    };
    const auto cachedAttempts = [&] {
        const std::optional<history::ReplayCache> cache =
            history::replayCache(db, study::kReplayCacheVersion);
        return cache ? cache->position.attempts : -1;
    };

    drill(1001, true, 40);
    drill(1003, false, 30);
    attempt(20, {{1001, {1, 0, 0, 0}}, {1002, {1, 0, 0, 0}}, {1003, {0, 1, 0, 0}}});
    drill(1003, true, 19);
    expectSame("the cache made");
    ASSERT_EQ(cachedAttempts(), 1);
    ASSERT_FALSE(history::replayCache(db, study::kReplayCacheVersion + 1).has_value());

    drill(1001, false, 10);
    attempt(5, {{1001, {1, 0, 0, 0}}, {1004, {0, 0, 0, 1}}, {1005, {0, 0, 1, 0}}});
    drill(1002, true, 5);
    expectSame("answers replayed on top of the cache");
    EXPECT_EQ(cachedAttempts(), 1); // a few answers behind: the cache was not written again

    drill(1004, false, 25);
    expectSame("a drill answer dated before the cache's place");
    EXPECT_EQ(cachedAttempts(), 2); // the whole log replayed, and the cache made anew

    bank->exec(QStringLiteral("UPDATE IIS_Exam1 SET catid = %1 WHERE ID = 1001").arg(kSecurity));
    expectSame("a question moved to another category");

    history::clear(db);
    EXPECT_EQ(cachedAttempts(), -1);
    expectSame("the history cleared");
    drill(1003, true, 1);
    expectSame("a drill answer after the history was cleared");
}

} // namespace
