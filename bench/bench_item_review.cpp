// The item review screen's costs: opening it from the exam window over the 71 questions of
// an exam and over 10,000 (every drawn question's state read from the exam's view and
// listed), and a jump from the screen to a question that writes the mark left pending on
// the question the candidate came from.
#include "BankRecipe.h"
#include "BenchBanks.h"
#include "BenchMain.h"
#include "TestBank.h"

#include "exam/Form211.h"
#include "exam/frmItemReview.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "question/DataView.h"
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

namespace Forms = platform::Forms;

session::ExamSession benchSession;

// One generated bank per size, built once and entered as the working folder.
void enterBank(int questions) {
    bench::enterBank(questions, [questions](const QString& folder) {
        testing_support::makeBank(folder, testing_support::BankRecipe::generated(questions));
    });
}

// The exam window over `drawn` questions of exam 1, in draw order. An exam draws 71; for a
// larger one the draw is replaced with every question of the bank and the view refreshed.
exam::Form211* openExam(int drawn) {
    enterBank(drawn);
    Module2::registerForms(benchSession);
    benchSession.startPracticeExam(1);
    benchSession.QuestionNumber = 0;
    auto* exam = Forms::showAs<exam::Form211>(windows::Form211);
    if (exam != nullptr && drawn != 71) {
        testing_support::TestBank bank = testing_support::TestBank::open(
            QDir::current().filePath(QStringLiteral("kortane09.mdb")));
        bank.exec(QStringLiteral("DELETE FROM tblRandom"));
        bank.exec(QStringLiteral("INSERT INTO tblRandom (sl_no, ID) SELECT row_number() OVER "
                                 "(ORDER BY ID), ID FROM IIS_Exam1"));
        exam->findChild<question::DataView*>(QStringLiteral("iis"))->refresh();
    }
    return exam;
}

void closeExam() {
    Forms::discardAll();
    bench::settle();
}

// From the click on Review Items until the screen lists every question: the screen is
// built afresh each time, as at its first opening in an attempt.
void BM_OpenItemReview(benchmark::State& state) {
    const int drawn = static_cast<int>(state.range(0));
    exam::Form211* exam = openExam(drawn);
    for (auto _ : state) {
        exam->cmdReviewItems_Click();
        state.PauseTiming();
        auto* screen = Forms::findAs<exam::frmItemReview>(windows::frmItemReview);
        if (screen == nullptr || screen->items().rowCount() != drawn)
            state.SkipWithError("the screen did not list every question");
        Forms::show(windows::Form211);
        Forms::unload(windows::frmItemReview);
        bench::settle();
        state.ResumeTiming();
    }
    closeExam();
}
BENCHMARK(BM_OpenItemReview)->Arg(71)->Arg(10000)->Unit(benchmark::kMillisecond);

// The screen already open; each jump writes check box 1's change on the question left.
void BM_JumpWithPendingMark(benchmark::State& state) {
    exam::Form211* exam = openExam(71);
    auto* check = exam->findChild<QCheckBox*>(QStringLiteral("Check1"));
    int target = 10;
    for (auto _ : state) {
        state.PauseTiming();
        check->setChecked(!check->isChecked());
        exam->cmdReviewItems_Click();
        auto* screen = Forms::findAs<exam::frmItemReview>(windows::frmItemReview);
        target = target == 10 ? 20 : 10;
        state.ResumeTiming();
        screen->openQuestion(target);
        state.PauseTiming();
        if (exam->currentItem() != target)
            state.SkipWithError("the jump did not arrive");
        state.ResumeTiming();
    }
    closeExam();
}
BENCHMARK(BM_JumpWithPendingMark)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runOffscreen(argc, argv, [] { platform::Ticker::setManual(true); });
}
