// The study model: replaying 100,000 answers, the readiness with its 2,000 posterior draws,
// reading the answer log of a bank with 10,000 attempts, and everything Progress would show
// worked out from that bank (read and model together).
#include "BankRecipe.h"
#include "BenchBanks.h"
#include "TestBank.h"

#include "data/Connection.h"
#include "data/DrillPool.h"
#include "data/History.h"
#include "results/Scoring.h"
#include "study/Sampling.h"
#include "study/StudyModel.h"
#include "study/StudyStore.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCategories = 9;

// 5,000 questions answered 20 times each over 400 days, in time order.
std::vector<history::LoggedAnswer> syntheticLog(int answers) {
    std::vector<history::LoggedAnswer> log;
    log.reserve(static_cast<size_t>(answers));
    study::Random random(1);
    constexpr int kQuestions = 5000;
    for (int i = 0; i < answers; ++i) {
        history::LoggedAnswer a;
        a.exam = 1 + i % 3;
        a.questionId = (i * 7919) % kQuestions;
        a.category = static_cast<int>(a.questionId % kCategories);
        a.at = 19600LL * 86400 + static_cast<qint64>(i) * 400 * 86400 / answers;
        a.correct = random.uniform() < 0.75;
        a.answered = true;
        a.marked = random.uniform() < 0.1;
        a.drill = i % 5 == 0;
        log.push_back(a);
    }
    return log;
}

study::ExamShape examOf71() {
    study::ExamShape shape;
    for (int c = 0; c < kCategories; ++c)
        shape.questionsPerCategory[c] = c < 8 ? 8 : 7;
    shape.passScore = 750;
    shape.score = scoring::score;
    return shape;
}

void BM_ReplayAnswers(benchmark::State& state) {
    const std::vector<history::LoggedAnswer> log = syntheticLog(static_cast<int>(state.range(0)));
    const qint64 now = log.back().at + 86400;
    for (auto _ : state) {
        study::Replay replay = study::replay(log, now);
        benchmark::DoNotOptimize(replay.questions.data());
    }
}
BENCHMARK(BM_ReplayAnswers)->Arg(100000)->Unit(benchmark::kMillisecond);

// The replay with the due list, mastery and readiness: what a window's one call costs.
void BM_EvaluateLog(benchmark::State& state) {
    const std::vector<history::LoggedAnswer> log = syntheticLog(static_cast<int>(state.range(0)));
    const qint64 now = log.back().at + 86400;
    const study::ExamShape exam = examOf71();
    history::StudySettings settings;
    settings.examDate = QDate(2024, 12, 1);
    for (auto _ : state) {
        study::StudyView view = study::evaluate(log, settings, exam, {}, now);
        benchmark::DoNotOptimize(view.readiness.chance);
    }
}
BENCHMARK(BM_EvaluateLog)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Readiness(benchmark::State& state) {
    std::vector<study::Mastery> categories;
    for (int c = 0; c < kCategories; ++c) {
        study::Evidence evidence;
        evidence.right = 20 + c;
        evidence.wrong = 8 - c % 4;
        evidence.questionsSeen = 30;
        categories.push_back(study::mastery(evidence, 0.75));
        categories.back().category = c;
    }
    const study::ExamShape exam = examOf71();
    for (auto _ : state) {
        study::Readiness readiness =
            study::readiness(exam, categories, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(readiness.high);
    }
}
BENCHMARK(BM_Readiness)->Arg(2000)->Unit(benchmark::kMillisecond);

// The long history of `attempts` attempts of 71 answers each (BenchBanks.h) with 20,000
// drill answers, one an hour from 2020 on.
void enterBank(int attempts) {
    bench::enterLongHistoryBank({attempts, 20000, 1});
}

void BM_LoadAnswerLog(benchmark::State& state) {
    enterBank(static_cast<int>(state.range(0)));
    data::Connection bank = data::Connection::open();
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<history::LoggedAnswer> log = history::answerLog(bank.database());
        rows = log.size();
        benchmark::DoNotOptimize(log.data());
    }
    state.counters["answers"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAnswerLog)->Arg(10000)->Unit(benchmark::kMillisecond);

// What Progress would show, from the bank: the log, the settings, the stored readiness
// figures, the pool, and the model over them.
void BM_StudyFromBank(benchmark::State& state) {
    enterBank(static_cast<int>(state.range(0)));
    data::Connection bank = data::Connection::open();
    const qint64 now = history::wallSeconds(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    for (auto _ : state) {
        sqlite::Database& db = bank.database();
        const std::vector<history::LoggedAnswer> log = history::answerLog(db);
        const drillpool::Pool pool = drillpool::readPool(db);
        const study::ExamShape exam = study::examShape(pool, 0, 71, 750, scoring::score);
        study::StudyView view = study::evaluate(log, history::studySettings(db), exam,
                                                history::predictionOutcomes(db), now);
        benchmark::DoNotOptimize(view.readiness.chance);
    }
}
BENCHMARK(BM_StudyFromBank)->Arg(10000)->Unit(benchmark::kMillisecond);

// What Progress and the drill set-up read when they open: the same, with the replay taken
// up from the cache the first opening stored. Arg 1: the cache one attempt behind the log
// (the answers of the newest attempt replayed on top), as after an exam.
void BM_StudyFromBankCached(benchmark::State& state) {
    enterBank(static_cast<int>(state.range(0)));
    data::Connection bank = data::Connection::open();
    sqlite::Database& db = bank.database();
    const qint64 now = history::wallSeconds(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    const drillpool::Pool firstPool = drillpool::readPool(db);
    study::evaluateBank(db, study::examShape(firstPool, 0, 71, 750, scoring::score), now);
    // Rolled back at the end, so that the bank stays as built for the other benchmarks.
    sqlite::Transaction transaction(db);
    if (state.range(1) != 0) {
        db.exec(QStringLiteral(
            "INSERT INTO progress_attempts (exam, candidate, ended_at, seconds_used, score, "
            "pass_score, passed) VALUES (1, 'Candidate', '2023-12-31T10:00:00', 1800, 700, 750, "
            "0)"));
        db.exec(QStringLiteral(
            "INSERT INTO progress_answers (attempt_id, question_id, given1, given2, given3, "
            "given4, correct, answered, marked) SELECT (SELECT max(attempt_id) FROM "
            "progress_attempts), s.ID, 1, 0, 0, 0, s.ID % 3 <> 0, 1, 0 FROM IIS_Exam1 AS s"));
    }
    for (auto _ : state) {
        const drillpool::Pool pool = drillpool::readPool(db);
        const study::ExamShape exam = study::examShape(pool, 0, 71, 750, scoring::score);
        study::StudyView view = study::evaluateBank(db, exam, now);
        benchmark::DoNotOptimize(view.readiness.chance);
    }
}
BENCHMARK(BM_StudyFromBankCached)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runOffscreen(argc, argv);
}
