// The practice exam's own costs: the random draw of N = T questions for T = 71, 1,000 and
// 10,000, the draw of 71 of 10,000 questions whose IDs are spread over 1 to 2,000,000,000
// (what a draw over the span of the IDs would pay for), opening the exam window (draw of
// 71, binding the view, showing question 1), and a step to the next or previous question
// with a pending mark written back, with and without struck choices.
#include "BankRecipe.h"
#include "BenchBanks.h"
#include "BenchMain.h"

#include "data/Connection.h"
#include "exam/Form211.h"
#include "exam/Module3.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "question/StrikeOut.h"
#include "session/ExamSession.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// What the windows share, for the windows the benchmarks open.
session::ExamSession benchSession;

// One generated bank per size, built once and entered as the working folder.
void enterBank(int questions) {
    bench::enterBank(questions, [questions](const QString& folder) {
        testing_support::makeBank(folder, testing_support::BankRecipe::generated(questions));
    });
}

void dropForms() {
    platform::Forms::discardAll();
    bench::settle();
}

// Starts exam 1 afresh and shows its window, as the notice window's OK does.
exam::Form211* showExam() {
    benchSession.startPracticeExam(1);
    benchSession.QuestionNumber = 0;
    return platform::Forms::showAs<exam::Form211>(windows::Form211);
}

void BM_DrawAll(benchmark::State& state) {
    const int T = static_cast<int>(state.range(0));
    enterBank(T);
    benchSession.startPracticeExam(1);
    // As in the program, where the exam window and the splash hold the bank open: the
    // draw's own connection is then never the last to close, whose close would fold the
    // journal back into the file.
    data::Connection held = data::Connection::open();
    std::uint64_t seed = 1;
    for (auto _ : state)
        Module3::PickRandomQuestions(1, T, seed++);
    state.SetComplexityN(T);
    // Time per question: roughly flat when the draw grows linearly with the table.
    state.counters["ns_per_question"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * T,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawAll)
    ->Arg(71)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// 10,000 questions in exam 1 whose IDs run from 1 to 2,000,000,000 at even steps.
void enterSpreadBank() {
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        constexpr int kQuestions = 10000;
        constexpr qint64 kHighest = 2000000000;
        bankbuilder::Bank bank = testing_support::generatedContent(kQuestions);
        auto& questions = bank.exams[0];
        for (size_t i = 0; i < questions.size(); ++i)
            questions[i].id =
                static_cast<int>(1 + static_cast<qint64>(i) * (kHighest - 1) / (kQuestions - 1));
        dir = std::make_unique<QTemporaryDir>();
        testing_support::makeBank(dir->path(), testing_support::BankRecipe::built(std::move(bank)));
    }
    QDir::setCurrent(dir->path());
}

void BM_DrawOfSpreadIds(benchmark::State& state) {
    enterSpreadBank();
    data::Connection held = data::Connection::open();
    std::uint64_t seed = 1;
    for (auto _ : state)
        Module3::PickRandomQuestions(1, 71, seed++);
}
BENCHMARK(BM_DrawOfSpreadIds)->Unit(benchmark::kMillisecond);

// As on the way from the notice window: the test-information window is loaded (hidden,
// its view open) while the exam window opens.
void BM_OpenExam(benchmark::State& state) {
    enterBank(71);
    Module2::registerForms(benchSession);
    platform::Forms::load(windows::frmSplash);
    for (auto _ : state) {
        auto* exam = showExam();
        benchmark::DoNotOptimize(exam);
        state.PauseTiming();
        if (exam == nullptr || !exam->isExamOpen())
            state.SkipWithError("the exam did not open");
        platform::Forms::unload(windows::Form211);
        bench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenExam)->Unit(benchmark::kMillisecond);

// Alternates Next and Previous between questions 1 and 2, ticking check box 1 before
// each step, so every step writes a pending mark.
void BM_StepWithPendingMark(benchmark::State& state) {
    enterBank(71);
    Module2::registerForms(benchSession);
    auto* exam = showExam();
    auto* check = exam->findChild<QCheckBox*>(QStringLiteral("Check1"));
    bool forward = true;
    for (auto _ : state) {
        check->setChecked(!check->isChecked());
        forward ? exam->CmdNextQ_Click() : exam->cmdPrevQ_Click();
        forward = !forward;
    }
    dropForms();
}
BENCHMARK(BM_StepWithPendingMark)->Unit(benchmark::kMicrosecond);

// The same steps between two questions with struck choices: each step draws the strikes of
// the question it comes to and takes away those of the one it leaves.
void BM_StepWithStruckChoices(benchmark::State& state) {
    enterBank(71);
    Module2::registerForms(benchSession);
    auto* exam = showExam();
    auto* strikes = exam->findChild<question::StrikeOut*>();
    strikes->toggle(1);
    strikes->toggle(3);
    exam->CmdNextQ_Click();
    strikes->toggle(2);
    exam->cmdPrevQ_Click();
    auto* check = exam->findChild<QCheckBox*>(QStringLiteral("Check1"));
    bool forward = true;
    for (auto _ : state) {
        check->setChecked(!check->isChecked());
        forward ? exam->CmdNextQ_Click() : exam->cmdPrevQ_Click();
        forward = !forward;
    }
    // On the first question after an even number of steps, on the second after an odd one.
    if (!(forward ? strikes->isStruck(1) && strikes->isStruck(3) : strikes->isStruck(2)))
        state.SkipWithError("the strikes did not stay with their question");
    dropForms();
}
BENCHMARK(BM_StepWithStruckChoices)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runOffscreen(argc, argv, [] { platform::Ticker::setManual(true); });
}
