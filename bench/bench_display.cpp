// The display choices' costs: a text-size step in the exam window (the question and
// choice boxes re-sized and the window laid out again, and painted with painted:1), and a
// colour scheme switch with five question windows loaded (the exam, hidden behind its
// answer, the answer, a review, a wrong-answer review and a drill), every one of them
// painted again in the new scheme (grab). The bank write of the choice, done when the
// event loop turns, is left out of the timing.
#include "BankRecipe.h"
#include "BenchBanks.h"
#include "BenchMain.h"

#include "exam/Form211.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "question/DisplayTools.h"
#include "session/ExamSession.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QApplication>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

session::ExamSession benchSession;

void enterBank() {
    bench::enterBank(71, [](const QString& folder) {
        testing_support::makeBank(folder, testing_support::BankRecipe::examMix());
    });
}

platform::Form* openExam() {
    enterBank();
    Module2::registerForms(benchSession);
    benchSession.startPracticeExam(1);
    benchSession.QuestionNumber = 0;
    platform::Form* exam = platform::Forms::show(windows::Form211);
    bench::settle();
    return exam;
}

// Lays a window out as the event loop would before painting it next.
void layOut(QWidget& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (window.layout() != nullptr)
        window.layout()->activate();
}

// One step up or down (125 % and 100 % in turn, or 200 % and 175 % with range 1), the
// boxes' fonts set and the exam window laid out again; the argument 1 paints it as well.
void BM_TextSizeStep(benchmark::State& state) {
    platform::Form* exam = openExam();
    const bool painted = state.range(0) == 1;
    const int low = state.range(1) == 1 ? 175 : 100;
    question::chooseTextSize(benchSession, low);
    layOut(*exam);
    bool up = true;
    for (auto _ : state) {
        question::chooseTextSize(benchSession, up ? low + question::kTextPercentStep : low);
        layOut(*exam);
        if (painted)
            benchmark::DoNotOptimize(exam->grab());
        up = !up;
        // The choice is written to the bank once the event loop turns, after the window
        // has shown it: outside the timing.
        state.PauseTiming();
        bench::settle();
        state.ResumeTiming();
    }
    question::chooseTextSize(benchSession, 100);
    platform::Forms::discardAll();
    bench::settle();
}
BENCHMARK(BM_TextSizeStep)
    ->ArgNames({"painted", "at200"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// Standard, Dark and High contrast in turn, each applied to the application and every
// window's own colours, then every open window painted (grab) in it.
void BM_SchemeSwitch(benchmark::State& state) {
    platform::Form* exam = openExam();
    std::vector<QWidget*> windows{exam};
    exam->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    windows.push_back(platform::Forms::find(windows::Form5));
    windows.push_back(platform::Forms::show(windows::review(2)));
    windows.push_back(platform::Forms::show(windows::wrongAnswers(2)));
    benchSession.startDrill({{2, testing_support::examMixQuestions(2).front().id}});
    windows.push_back(platform::Forms::show(windows::frmDrill));
    bench::settle();
    // The exam window is loaded and hidden behind its answer; it is painted all the same.
    for (QWidget* window : windows) {
        if (window == nullptr || !static_cast<platform::Form*>(window)->isLoaded()) {
            state.SkipWithError("a question window did not open");
            return;
        }
    }
    int next = 1;
    for (auto _ : state) {
        question::showScheme(question::kSchemes[static_cast<std::size_t>(next)]);
        for (QWidget* window : windows)
            benchmark::DoNotOptimize(window->grab());
        next = (next + 1) % 3;
        state.PauseTiming();
        bench::settle();
        state.ResumeTiming();
    }
    state.counters["windows"] = static_cast<double>(windows.size());
    question::showScheme(question::Scheme::Standard);
    benchSession.endDrill();
    platform::Forms::discardAll();
    bench::settle();
}
BENCHMARK(BM_SchemeSwitch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runOffscreen(argc, argv, [] { platform::Ticker::setManual(true); });
}
