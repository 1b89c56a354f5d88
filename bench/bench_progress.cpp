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

// A bank of 71 questions per exam holding `attempts` attempts, each with its categories
// and answers, spread over the last years; built once per size.
void enterBank(int attempts) {
    bench::enterBank(attempts, [attempts](const QString& folder) {
        data::Connection bank = data::Connection::open(testing_support::makeBank(
            folder, testing_support::BankRecipe::generated(71, kCategories)));
        sqlite::Database& db = bank.database();
        sqlite::Transaction transaction(db);
        db.exec(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO progress_attempts (exam, candidate, ended_at, seconds_used, "
                    "score, pass_score, passed) SELECT 1 + i % 3, 'Candidate, \"number\" ' || i, "
                    "strftime('%Y-%m-%dT%H:%M:%S', '2020-01-01', '+' || (i * 3) || ' hours'), "
                    "1800 + i % 3600, 400 + i * 37 % 601, 750, 400 + i * 37 % 601 >= 750 FROM n")
                    .arg(attempts));
        db.exec(QStringLiteral(
            "INSERT INTO progress_categories (attempt_id, category, name, questions, correct, "
            "percent) SELECT a.attempt_id, c.rowid - 1, c.cat_desc, 8, "
            "(a.attempt_id + c.rowid) % 9, ((a.attempt_id + c.rowid) % 9) * 100 / 8 "
            "FROM progress_attempts AS a CROSS JOIN cat AS c"));
        db.exec(QStringLiteral(
            "INSERT INTO progress_answers (attempt_id, question_id, given1, given2, given3, "
            "given4, correct, answered) SELECT a.attempt_id, s.ID, 1, 0, 0, 0, "
            "(a.attempt_id + s.ID) % 4 <> 0, 1 FROM progress_attempts AS a CROSS JOIN "
            "IIS_Exam1 AS s"));
        transaction.commit();
    });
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
