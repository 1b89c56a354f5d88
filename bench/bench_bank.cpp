// The question bank engine at the size of a shipped bank (71 questions per exam) and at
// 10,000 questions per exam: opening a data view over the exam question set, a full
// forward walk with write-back on every row, and each SQL text.
#include "BankRecipe.h"
#include "BenchMain.h"

#include "data/Connection.h"
#include "data/JetDialect.h"
#include "data/SqlTexts.h"
#include "platform/Form.h"
#include "question/DataView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// One bank per size, built once and entered as the working folder.
class Banks {
public:
    // Builds the bank for a given question count on its first request and reuses it after that,
    // then makes its folder the working folder; it must run before a benchmark opens a view or
    // connection over the bank.
    void enter(int questions) {
        // operator[] inserts an empty pointer for a size not seen yet, which the check below takes
        // as "not built yet".
        auto& dir = dirs_[questions];
        if (!dir) {
            dir = std::make_unique<QTemporaryDir>();
            // Every question of exam 1 drawn, in order.
            testing_support::makeBank(
                dir->path(),
                testing_support::BankRecipe::generated(questions).withLastDraw(1, questions));
        }
        QDir::setCurrent(dir->path());
    }

private:
    // Keyed by questions per exam: the runs use 71 and 10,000, so at most those two banks are
    // built.
    std::map<int, std::unique_ptr<QTemporaryDir>> dirs_;
};

// A function-local static, so every benchmark in the run shares the same banks; each folder is
// built at most once per run.
Banks& banks() {
    static Banks instance;
    return instance;
}

// An updatable view over exam 1's question set, ordered by tblRandom.sl_no, so that changes in
// bound controls are written back to the rows.
question::DataView::Config examQuestionView() {
    question::DataView::Config config;
    config.recordSource = sql::examQuestionSet(1);
    config.kind = question::DataView::Kind::Updatable;
    config.presentationOrder = QStringLiteral("tblRandom.sl_no");
    return config;
}

// The view is built and refreshed inside the loop, so each iteration pays the full opening cost;
// the record count goes to DoNotOptimize so the read is not dropped.
void BM_OpenExamQuestionView(benchmark::State& state) {
    banks().enter(static_cast<int>(state.range(0)));
    platform::Form form(platform::FormId("Bench"));
    for (auto _ : state) {
        question::DataView view(form, QStringLiteral("iis"), examQuestionView());
        view.refresh();
        benchmark::DoNotOptimize(view.recordCount());
    }
    state.SetComplexityN(state.range(0));
}

// The view and its bound check box are set up once outside the loop; each iteration times only the
// walk from the first row to eof.
void BM_WalkWithWriteBack(benchmark::State& state) {
    banks().enter(static_cast<int>(state.range(0)));
    platform::Form form(platform::FormId("Bench"));
    question::DataView view(form, QStringLiteral("iis"), examQuestionView());
    QCheckBox check(&form);
    view.bindCheck(&check, QStringLiteral("correctanswer1"));
    view.refresh();
    for (auto _ : state) {
        view.moveFirst();
        while (!view.eof()) {
            check.setChecked(!check.isChecked()); // a change on every row
            view.moveNext();
        }
    }
    state.SetComplexityN(state.range(0));
}

// Translates the Jet SQL to SQLite and steps through every row, so the whole result is produced
// and not just the first row.
void runSelect(data::Connection& connection, const QString& jetSql) {
    sqlite::Statement query = connection.database().prepare(jet::toSqlite(jetSql));
    int rows = 0;
    while (query.step())
        ++rows;
    benchmark::DoNotOptimize(rows);
}

// `text` picks the SQL text: 0 to 5 are queries read to the end, 6 to 8 are statements run through
// execute, and any other value times an empty loop.
void BM_SqlText(benchmark::State& state, int text) {
    banks().enter(static_cast<int>(state.range(0)));
    // Opened once outside the loop, so only the statements themselves are timed.
    data::Connection connection = data::Connection::open();
    for (auto _ : state) {
        switch (text) {
        case 0:
            runSelect(connection, sql::examQuestionSet(1));
            break;
        case 1:
            runSelect(connection, sql::wrongAnswerCount(1));
            break;
        case 2:
            runSelect(connection, sql::categoryCorrectCount(1, 3));
            break;
        case 3:
            runSelect(connection, sql::categoryTotalCount(1, 3));
            break;
        case 4:
            runSelect(connection, sql::wrongAnswerReviewSet(1));
            break;
        case 5:
            runSelect(connection, sql::showAnswerSet(1));
            break;
        case 6:
            connection.execute(sql::answerSheetReset(1));
            break;
        case 7:
            connection.execute(sql::showAnswerClear());
            break;
        case 8:
            connection.execute(sql::categoryScoresClear());
            break;
        default:
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_OpenExamQuestionView)->Arg(71)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkWithWriteBack)->Arg(71)->Arg(10000)->Unit(benchmark::kMillisecond);
// BENCHMARK_CAPTURE adds the label to the benchmark's name and passes the index as `text`.
BENCHMARK_CAPTURE(BM_SqlText, examQuestionSet, 0)
    ->Arg(71)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqlText, wrongAnswerCount, 1)
    ->Arg(71)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqlText, categoryCorrectCount, 2)
    ->Arg(71)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqlText, categoryTotalCount, 3)
    ->Arg(71)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqlText, wrongAnswerReviewSet, 4)
    ->Arg(71)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqlText, showAnswerSet, 5)->Arg(71)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqlText, answerSheetReset, 6)
    ->Arg(71)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqlText, showAnswerClear, 7)
    ->Arg(71)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqlText, categoryScoresClear, 8)
    ->Arg(71)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// No prepare step is needed: each benchmark enters its bank itself.
int main(int argc, char** argv) {
    return bench::runOffscreen(argc, argv);
}
