// The progress history: recording an attempt (what it adds to building the score sheet),
// opening the Progress window over 1,000 and 10,000 attempts, and exporting them as CSV.
#include "BankRecipe.h"
#include "BenchBanks.h"
#include "TestBank.h"

#include "data/Connection.h"
#include "data/History.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "progress/frmProgress.h"
#include "session/ExamSession.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

session::ExamSession benchSession;

constexpr int kCategories = 9;

bench::SilentDesktop* benchDesktop = nullptr;

// The long history of `attempts` attempts (BenchBanks.h), without drill answers.
void enterBank(int attempts) {
    bench::enterLongHistoryBank({attempts});
}

// Recording one attempt of 71 questions and 9 categories into a history of 1,000, inside
// the transaction the score sheet opens for cat_scores (rolled back, so every round
// records into the same history).
void BM_RecordAttempt(benchmark::State& state) {
    enterBank(1000);
    data::Connection bank = data::Connection::open();
    history::AttemptRecord attempt;
    attempt.exam = 1;
    attempt.candidate = QStringLiteral("Benchmark");
    attempt.endedAt = QDateTime::currentDateTime();
    attempt.secondsUsed = 3000;
    attempt.score = 760;
    attempt.passScore = 750;
    attempt.passed = true;
    for (int c = 0; c < kCategories; ++c)
        attempt.categories.push_back({c, QString(), 8, 6, 75});
    for (auto _ : state) {
        sqlite::Transaction transaction(bank.database());
        const std::optional<QString> problem = history::recordAttempt(bank.database(), attempt);
        if (problem) {
            state.SkipWithError(problem->toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_RecordAttempt)->Unit(benchmark::kMicrosecond);

// From the menu item to the window drawn: the history read, the model filled, the charts
// made (the plugin is loaded by the first round, before timing) and painted.
void BM_OpenProgressWindow(benchmark::State& state) {
    const int attempts = static_cast<int>(state.range(0));
    enterBank(attempts);
    Module2::registerForms(benchSession);
    const auto open = [] {
        auto* window = platform::Forms::showAs<progress::frmProgress>(windows::frmProgress);
        if (window != nullptr) {
            window->resize(1280, 1024);
            window->grab();
        }
        return window;
    };
    open();
    platform::Forms::unload(windows::frmProgress);
    bench::settle();
    for (auto _ : state) {
        progress::frmProgress* window = open();
        state.PauseTiming();
        if (window == nullptr || window->showing() != progress::frmProgress::Showing::History ||
            benchDesktop->messages != 0) {
            state.SkipWithError(
                ("the window did not show the history: " + benchDesktop->lastMessage.toStdString())
                    .c_str());
            break;
        }
        platform::Forms::unload(windows::frmProgress);
        bench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenProgressWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Export: the save dialog answered, every attempt with its categories read, written as CSV
// and put in place.
void BM_ExportCsv(benchmark::State& state) {
    const int attempts = static_cast<int>(state.range(0));
    enterBank(attempts);
    Module2::registerForms(benchSession);
    auto* window = platform::Forms::showAs<progress::frmProgress>(windows::frmProgress);
    QTemporaryDir out;
    benchDesktop->savePath = out.filePath(QStringLiteral("progress.csv"));
    auto* button = window->findChild<QPushButton*>(QStringLiteral("cmdExport"));
    for (auto _ : state)
        button->click();
    QFile written(benchDesktop->savePath);
    if (benchDesktop->messages != 0 || written.size() < attempts * kCategories * 50)
        state.SkipWithError("the export was not written");
    state.counters["bytes"] = static_cast<double>(written.size());
    platform::Forms::unload(windows::frmProgress);
    bench::settle();
}
BENCHMARK(BM_ExportCsv)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithSilentDesktop(argc, argv, benchDesktop);
}
