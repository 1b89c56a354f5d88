// Performance-based questions over the shipped bank: what a window's opening of one asks of the
// data layer and the item model (the question with its parts read from the bank, its starting
// response, and the scoring of an answer), per type, and the list of them all for the drill's
// set-up. The window's own drawing is not part of it.
#include "BenchMain.h"

#include "bankbuilder/BankSource.h"
#include "bankbuilder/BankWriter.h"
#include "data/PerformanceQuestions.h"
#include "data/Sqlite.h"
#include "items/Responses.h"
#include "items/Scoring.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using data::performance::Kind;

// The shipped bank, built once for the run.
struct ShippedBank {
    QTemporaryDir dir;
    QString path;
    std::vector<data::performance::Listing> questions;

    ShippedBank() {
        bankbuilder::SourceOptions options;
        options.expectedQuestions = 71;
        const auto source = bankbuilder::loadBankSource(
            QStringLiteral(CORVANTI_SOURCE_DIR "/content/bank"), options);
        path = QDir(dir.path()).filePath(QStringLiteral("kortane09.mdb"));
        if (source.problems.isEmpty())
            bankbuilder::writeBank(source.bank, path);
        sqlite::Database db = sqlite::Database::open(path);
        questions = data::performance::listQuestions(db);
    }
};

ShippedBank& shippedBank() {
    static ShippedBank bank;
    return bank;
}

void BM_OpenPerformanceQuestion(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    state.SetLabel(data::performance::kindName(kind).toStdString());
    ShippedBank& bank = shippedBank();
    std::vector<qlonglong> ids;
    for (const auto& listed : bank.questions) {
        if (listed.kind == kind)
            ids.push_back(listed.id);
    }
    if (ids.empty()) {
        state.SkipWithError("the shipped bank has no question of this type");
        return;
    }
    sqlite::Database db = sqlite::Database::open(bank.path);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto question = data::performance::readQuestion(db, ids[next++ % ids.size()]);
        const items::Response start = items::startingResponse(*question, next);
        benchmark::DoNotOptimize(items::score(*question, start).partsRight);
    }
}
BENCHMARK(BM_OpenPerformanceQuestion)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ListPerformanceQuestions(benchmark::State& state) {
    sqlite::Database db = sqlite::Database::open(shippedBank().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(data::performance::listQuestions(db).size());
}
BENCHMARK(BM_ListPerformanceQuestions)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runOffscreen(argc, argv);
}
