// The drill: choosing its questions (the bank's questions and the history read, the
// matching ones shuffled) over the 213 questions of three full exams and over 30,000, the
// set-up opened over a long history (10,000 attempts, 710,000 answers, the shipped bank's
// practice pool), the set-up's Start until the first question shows, and Check and Next in
// the drill window.
#include "BankRecipe.h"
#include "BenchBanks.h"
#include "BenchMain.h"

#include "data/Connection.h"
#include "data/History.h"
#include "drill/DrillPlan.h"
#include "drill/frmDrill.h"
#include "drill/frmDrillSetup.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "session/ExamSession.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTime>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

namespace {

session::ExamSession benchSession;
bench::SilentDesktop* benchDesktop = nullptr;

constexpr int kCategories = 9;

// A bank of `questionsPerExam` questions in each exam with one scored attempt of each
// exam in its history (every question left unanswered, so every one was missed); built
// once per size.
void enterBank(int questionsPerExam) {
    bench::enterBank(questionsPerExam, [questionsPerExam](const QString& folder) {
        data::Connection bank = data::Connection::open(testing_support::makeBank(
            folder, testing_support::BankRecipe::generated(questionsPerExam, kCategories)));
        sqlite::Transaction transaction(bank.database());
        for (int exam = 1; exam <= 3; ++exam) {
            history::AttemptRecord attempt;
            attempt.exam = exam;
            attempt.candidate = QStringLiteral("Benchmark");
            attempt.endedAt = QDateTime::currentDateTime().addDays(-exam);
            attempt.score = 100;
            attempt.passScore = 750;
            for (int c = 0; c < kCategories; ++c)
                attempt.categories.push_back({c, QString(), 8, 2, 25});
            history::recordAttempt(bank.database(), attempt);
        }
        transaction.commit();
    });
}

// Every question of the three exams read with its category, the history's missed questions
// and category results read, the matching questions (all) shuffled.
void BM_ChooseDrill(benchmark::State& state) {
    const int perExam = static_cast<int>(state.range(0));
    enterBank(perExam);
    data::Connection bank = data::Connection::open();
    std::mt19937_64 engine(7);
    size_t drawn = 0;
    for (auto _ : state) {
        const drill::DrillSource source = drill::readDrillSource(
            bank.database(), history::wallSeconds(QDateTime::currentDateTime()));
        drill::DrillChoice choice;
        for (const drillpool::Category& category : source.pool.categories)
            choice.categories.insert(category.number);
        drawn = drill::drawDrill(source, choice, engine).size();
        benchmark::DoNotOptimize(drawn);
    }
    if (drawn != static_cast<size_t>(3 * perExam))
        state.SkipWithError("the drill did not take every question");
    state.counters["questions"] = static_cast<double>(drawn);
}
BENCHMARK(BM_ChooseDrill)->Arg(71)->Arg(10000)->Unit(benchmark::kMillisecond);

// The attempts a long history holds, and the answers checked in drills beside them.
constexpr int kLongHistory = 10000;
constexpr int kLongHistoryDrills = 5000;

// The long history of `attempts` attempts (BenchBanks.h) over the shipped bank, with its
// practice pool and objectives, and `drills` drill answers, one every seven hours.
void enterHistoryBank(int attempts, int drills) {
    bench::enterLongHistoryBank({attempts, drills, 7, true});
}

// What the set-up reads over a long history: the questions, the missed ones and the
// category results.
void BM_ReadDrillSourceOverALongHistory(benchmark::State& state) {
    enterHistoryBank(static_cast<int>(state.range(0)), kLongHistoryDrills);
    data::Connection bank = data::Connection::open();
    size_t missed = 0;
    for (auto _ : state) {
        const drill::DrillSource source = drill::readDrillSource(
            bank.database(), history::wallSeconds(QDateTime::currentDateTime()));
        missed = source.missed.size();
        benchmark::DoNotOptimize(missed);
    }
    state.counters["missed"] = static_cast<double>(missed);
}
BENCHMARK(BM_ReadDrillSourceOverALongHistory)
    ->Arg(1000)
    ->Arg(kLongHistory)
    ->Unit(benchmark::kMillisecond);

// Review > Drill... over a long history until the set-up shows what matches, then Cancel,
// as often as the benchmark asks: every opening is timed, and the counters give the first
// and the last ten openings apart, so that an opening slower than the one before shows.
void BM_OpenDrillSetupOverALongHistory(benchmark::State& state) {
    enterHistoryBank(kLongHistory, kLongHistoryDrills);
    Module2::registerForms(benchSession);
    QElapsedTimer timer;
    std::vector<double> openings;
    bool shown = true;
    for (auto _ : state) {
        timer.start();
        auto* setup = platform::Forms::showAs<drill::frmDrillSetup>(windows::frmDrillSetup);
        const qint64 elapsed = timer.nsecsElapsed();
        state.PauseTiming();
        openings.push_back(static_cast<double>(elapsed) / 1e6);
        shown = setup != nullptr && setup->isVisible() && setup->matching() > 0;
        setup->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        bench::settle();
        state.ResumeTiming();
        if (!shown)
            break;
    }
    if (!shown || benchDesktop->messages != 0)
        state.SkipWithError(
            ("the set-up did not open: " + benchDesktop->lastMessage.toStdString()).c_str());
    const auto mean = [](std::vector<double>::const_iterator from,
                         std::vector<double>::const_iterator to) {
        return to == from ? 0.0 : std::accumulate(from, to, 0.0) / static_cast<double>(to - from);
    };
    const auto ten = std::min<std::ptrdiff_t>(10, static_cast<std::ptrdiff_t>(openings.size()));
    // The first opening replays the whole log and stores the replay's cache, unless an
    // earlier benchmark of this run did.
    state.counters["first_ms"] = openings.empty() ? 0.0 : openings.front();
    state.counters["first10_ms"] = mean(openings.begin(), openings.begin() + ten);
    state.counters["last10_ms"] = mean(openings.end() - ten, openings.end());
    state.counters["openings"] = static_cast<double>(openings.size());
}
BENCHMARK(BM_OpenDrillSetupOverALongHistory)->Iterations(40)->Unit(benchmark::kMillisecond);

// The set-up window opened from the menu (which reads what it chooses from), "All that
// match" and Start, until the drill window shows its first question.
void BM_StartDrill(benchmark::State& state) {
    const int perExam = static_cast<int>(state.range(0));
    enterBank(perExam);
    Module2::registerForms(benchSession);
    benchSession.DrillSeed = 7;
    bool shown = false;
    for (auto _ : state) {
        auto* setup = platform::Forms::showAs<drill::frmDrillSetup>(windows::frmDrillSetup);
        setup->findChild<QRadioButton*>(QStringLiteral("optSizeAll"))->click();
        setup->findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
        auto* window = platform::Forms::findAs<drill::frmDrill>(windows::frmDrill);
        state.PauseTiming();
        shown = window != nullptr && window->isVisible() &&
                benchSession.drillQuestions().size() == static_cast<size_t>(3 * perExam);
        platform::Forms::unload(windows::frmDrill);
        bench::settle();
        state.ResumeTiming();
        if (!shown)
            break;
    }
    if (!shown || benchDesktop->messages != 0)
        state.SkipWithError(
            ("the drill did not start: " + benchDesktop->lastMessage.toStdString()).c_str());
}
BENCHMARK(BM_StartDrill)->Arg(71)->Arg(10000)->Unit(benchmark::kMillisecond);

// Check (the answer marked, the explanation shown, the answer stored in the history) and
// Next (the next question read and shown), each timed alone, in a drill of all 213
// questions that starts again over the missed ones at its end.
void checkAndNext(benchmark::State& state, bool timeCheck) {
    enterBank(71);
    Module2::registerForms(benchSession);
    benchSession.DrillSeed = 7;
    auto* setup = platform::Forms::showAs<drill::frmDrillSetup>(windows::frmDrillSetup);
    setup->findChild<QRadioButton*>(QStringLiteral("optSizeAll"))->click();
    setup->findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
    auto* window = platform::Forms::findAs<drill::frmDrill>(windows::frmDrill);
    if (window == nullptr) {
        state.SkipWithError("the drill did not start");
        return;
    }
    window->resize(1280, 1024);
    auto* check = window->findChild<QPushButton*>(QStringLiteral("cmdCheck"));
    auto* next = window->findChild<QPushButton*>(QStringLiteral("cmdNext"));
    auto* again = window->findChild<QPushButton*>(QStringLiteral("cmdDrillMissed"));
    QElapsedTimer timer;
    for (auto _ : state) {
        if (window->showsSummary())
            again->click(); // nothing was answered, so every question was missed
        timer.start();
        check->click();
        const qint64 checked = timer.nsecsElapsed();
        timer.start();
        next->click();
        const qint64 moved = timer.nsecsElapsed();
        state.SetIterationTime(static_cast<double>(timeCheck ? checked : moved) / 1e9);
    }
    if (benchDesktop->messages != 0 || !window->storesAnswers())
        state.SkipWithError(
            ("the answers were not stored: " + benchDesktop->lastMessage.toStdString()).c_str());
    platform::Forms::unload(windows::frmDrill);
    bench::settle();
}

void BM_DrillCheck(benchmark::State& state) {
    checkAndNext(state, true);
}
BENCHMARK(BM_DrillCheck)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DrillNext(benchmark::State& state) {
    checkAndNext(state, false);
}
BENCHMARK(BM_DrillNext)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithSilentDesktop(argc, argv, benchDesktop);
}
