// Building the score sheet: the scoring at creation (wrong-answer count, score, verdict),
// the three passes over the categories with their appends to cat_scores, and both grids
// filled; on a bank of 71 questions per exam and on larger ones, with 10 categories.
#include "BankRecipe.h"
#include "BenchBanks.h"
#include "TestBank.h"

#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "results/Form3.h"
#include "session/ExamSession.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// What the windows share, for the windows the benchmarks open.
session::ExamSession benchSession;

constexpr int kCategories = 10;

bench::SilentDesktop* silentDesktop = nullptr;

// One bank per size, built once: every fourth question of exam 1 left unanswered, the
// others answered as the key.
void enterBank(int questions) {
    bench::enterBank(questions, [questions](const QString& folder) {
        testing_support::TestBank bank = testing_support::TestBank::open(testing_support::makeBank(
            folder, testing_support::BankRecipe::generated(questions, kCategories)));
        sqlite::Transaction transaction(bank.database());
        bank.exec(QStringLiteral("UPDATE IIS_Exam1 SET "
                                 "correctanswer1 = (SELECT k.correctanswer1 FROM "
                                 "IIS_Exam11 k WHERE k.ID = IIS_Exam1.ID), "
                                 "correctanswer2 = (SELECT k.correctanswer2 FROM "
                                 "IIS_Exam11 k WHERE k.ID = IIS_Exam1.ID), "
                                 "correctanswer3 = (SELECT k.correctanswer3 FROM "
                                 "IIS_Exam11 k WHERE k.ID = IIS_Exam1.ID), "
                                 "correctanswer4 = (SELECT k.correctanswer4 FROM "
                                 "IIS_Exam11 k WHERE k.ID = IIS_Exam1.ID) "
                                 "WHERE ID % 4 <> 0"));
        transaction.commit();
    });
}

void BM_BuildScoreSheet(benchmark::State& state) {
    const int questions = static_cast<int>(state.range(0));
    enterBank(questions);
    Module2::registerForms(benchSession);
    benchSession.startPracticeExam(1);
    benchSession.CandidateName = QStringLiteral("Benchmark");
    for (auto _ : state) {
        auto* sheet = qobject_cast<results::Form3*>(platform::Forms::load(windows::Form3));
        benchmark::DoNotOptimize(sheet);
        state.PauseTiming();
        if (sheet == nullptr || silentDesktop->messages != 0 ||
            sheet->findChild<QLabel*>(QStringLiteral("Lbl_score(9)"))->text().isEmpty()) {
            state.SkipWithError(
                ("the score sheet was not built: " + silentDesktop->lastMessage.toStdString())
                    .c_str());
            break;
        }
        platform::Forms::unload(windows::Form3);
        bench::settle();
        state.ResumeTiming();
    }
    state.SetComplexityN(questions);
}
BENCHMARK(BM_BuildScoreSheet)->Arg(71)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithSilentDesktop(argc, argv, silentDesktop);
}
