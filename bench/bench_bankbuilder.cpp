// The bank builder over the shipped source (the three exams, the objectives and the
// practice pool): reading and checking it (the stem comparison of every pair included),
// and the whole build, source to a bank file moved into place.
#include "BenchMain.h"

#include "bankbuilder/BankSource.h"
#include "bankbuilder/CommandLine.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kSource = QStringLiteral(CORVANTI_SOURCE_DIR "/content/bank");

bankbuilder::SourceOptions shippedOptions() {
    bankbuilder::SourceOptions options;
    options.expectedQuestions = 71;
    return options;
}

void BM_ReadAndCheckShippedSource(benchmark::State& state) {
    for (auto _ : state) {
        const bankbuilder::LoadedSource source =
            bankbuilder::loadBankSource(kSource, shippedOptions());
        if (!source.problems.isEmpty())
            state.SkipWithError("the shipped source has problems");
        benchmark::DoNotOptimize(source.bank.pool.size());
    }
}
BENCHMARK(BM_ReadAndCheckShippedSource)->Unit(benchmark::kMillisecond);

void BM_BuildShippedBank(benchmark::State& state) {
    QTemporaryDir dir;
    bankbuilder::BuildRequest request;
    request.sourceDir = kSource;
    request.output = QDir(dir.path()).filePath(QStringLiteral("kortane09.mdb"));
    request.source = shippedOptions();
    request.force = true;
    for (auto _ : state) {
        const bankbuilder::BuildReport report = bankbuilder::buildBank(request);
        if (report.exitCode != bankbuilder::ExitCode::Built)
            state.SkipWithError("the build failed");
    }
}
BENCHMARK(BM_BuildShippedBank)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runOffscreen(argc, argv);
}
