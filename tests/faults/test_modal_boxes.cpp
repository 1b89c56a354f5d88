// The exam clock running out while a box of the exam window is open: the real message box
// runs its own event loop, the last tick arrives inside it and ends the exam there. The
// box closes, the score sheet shows, every mark is stored and the program runs on.
#include "FaultTest.h"
#include "ModalBoxes.h"
#include "session/Windows.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace fault_test;
using testing_support::InsideNextBox;
using testing_support::TestBank;

namespace {

constexpr int kSecondsAllowed = 90 * 60;

class ModalBoxTest : public FaultTest {
protected:
    void SetUp() override {
        FaultTest::SetUp();
        writeFullBank();
    }

    // The exam window with the clock at its last second and a mark on each of the first
    // questions (choice 1, 2, 3 in turn); the last of them is still pending on screen.
    // Returns each marked question's ID with the marks it was given.
    std::vector<std::pair<int, std::vector<int>>> examAtItsLastSecond(int markedQuestions) {
        std::vector<std::pair<int, std::vector<int>>> marked;
        startProgram();
        if (!launchExam(1))
            return marked;
        for (int q = 0; q < markedQuestions; ++q) {
            if (q > 0)
                press(windows::Form211, "CmdNextQ");
            const int choice = q % 3 + 1;
            std::vector<int> marks(4, 0);
            marks[static_cast<size_t>(choice - 1)] = 1;
            EXPECT_TRUE(markChoice(choice));
            marked.emplace_back(shownId(), marks);
        }
        passSeconds(kSecondsAllowed - 1);
        EXPECT_EQ(control<QLabel>(windows::Form211, "lblClock")->text(),
                  QStringLiteral("00:00:01"));
        return marked;
    }

    // The exam ended under the box: the box has gone, the score sheet is in front, the
    // exam window unloaded (and deleted once the event loop turns) and every mark stored.
    void expectEndedWithEveryMark(const QPointer<platform::Form>& examWindow,
                                  const std::vector<std::pair<int, std::vector<int>>>& marked) {
        EXPECT_FALSE(testing_support::anyBoxShown());
        EXPECT_TRUE(visible(windows::Form3));
        EXPECT_FALSE(Forms::isLoaded(windows::Form211));
        settle();
        EXPECT_TRUE(examWindow.isNull());
        TestBank bank = TestBank::open(bankPath());
        for (const auto& [id, marks] : marked)
            EXPECT_EQ(bank.marks(1, id), marks) << id;
        EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
        expectProgramRunning();
    }
};

TEST_F(ModalBoxTest, TheLastTickUnderTheFrameCloseQuestionShowsTheScoreSheetWithEveryMark) {
    const auto marked = examAtItsLastSecond(3);
    ASSERT_EQ(marked.size(), 3U);
    const QPointer<platform::Form> examWindow = Forms::find(windows::Form211);

    useRealDesktop();
    InsideNextBox lastTick([](QWidget*) { passSeconds(1); });
    examWindow->close(); // the frame's close box asks first
    EXPECT_TRUE(lastTick.ran());
    EXPECT_EQ(lastTick.boxText(), QStringLiteral("Do you really want to end the exam?"));
    expectEndedWithEveryMark(examWindow, marked);
}

TEST_F(ModalBoxTest, TheLastTickUnderABankErrorBoxShowsTheScoreSheetWithEveryMark) {
    const auto marked = examAtItsLastSecond(2);
    ASSERT_EQ(marked.size(), 2U);
    const QPointer<platform::Form> examWindow = Forms::find(windows::Form211);

    // The pending mark cannot be stored as the candidate moves on.
    const auto lastTick = lastTickUnderABankFault();
    press(windows::Form211, "CmdNextQ");
    EXPECT_TRUE(lastTick->ran());
    EXPECT_TRUE(lastTick->boxText().contains(QStringLiteral("in use by another program")))
        << lastTick->boxText().toStdString();
    expectEndedWithEveryMark(examWindow, marked);
}

// The clock starts as the exam window loads, so its last second may pass under a box
// the load asks: the shortage message, which no window owns, or a bank fault of the exam
// window. The exam ends there with no question drawn: the box closes, the main window
// comes back, the load goes no further, and the exam window is deleted only once the box
// has returned into its load.
struct BoxOfTheLoad {
    const char* name;
    int questionsPerExam; // fewer than 71 draws nothing
    bool bankLocked;      // another program holds the bank as the draw would write
    const char* said;
};

void PrintTo(const BoxOfTheLoad& box, std::ostream* os) {
    *os << box.name;
}

class BoxOfTheLoadTest : public FaultTest, public ::testing::WithParamInterface<BoxOfTheLoad> {};

TEST_P(BoxOfTheLoadTest, TheLastTickUnderItEndsTheExamAndTheProgramRunsOn) {
    const BoxOfTheLoad& box = GetParam();
    testing_support::makeBank(workDir(),
                              testing_support::BankRecipe::generated(box.questionsPerExam));
    startProgram();
    chooseExam(1);
    ASSERT_TRUE(press(windows::frmSplash, "Command1"));
    ASSERT_TRUE(visible(windows::Dialog));

    std::optional<TestBank> holder;
    if (box.bankLocked) {
        holder.emplace(TestBank::open(bankPath()));
        holder->exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    useRealDesktop();
    QPointer<platform::Form> examWindow;
    bool aliveUnderTheBox = false;
    InsideNextBox lastTick([&](QWidget*) {
        if (holder) {
            holder->exec(QStringLiteral("ROLLBACK"));
            holder.reset();
        }
        examWindow = Forms::find(windows::Form211);
        ASSERT_FALSE(examWindow.isNull());
        passSeconds(kSecondsAllowed);
        // Whatever deletion is due at this level happens now, inside the box's loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveUnderTheBox = !examWindow.isNull();
    });
    press(windows::Dialog, "OKButton");

    ASSERT_TRUE(lastTick.ran());
    EXPECT_TRUE(lastTick.boxText().contains(QString::fromLatin1(box.said)))
        << lastTick.boxText().toStdString();
    EXPECT_TRUE(aliveUnderTheBox);
    EXPECT_FALSE(testing_support::anyBoxShown());
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    EXPECT_TRUE(visible(windows::Form1));
    EXPECT_FALSE(visible(windows::Dialog));
    EXPECT_FALSE(visible(windows::frmSplash));
    EXPECT_EQ(session().ExamMode(), 0);
    EXPECT_EQ(session().QuestionNumber, 0);
    settle();
    EXPECT_TRUE(examWindow.isNull());
    EXPECT_EQ(TestBank::open(bankPath()).count(QStringLiteral("tblRandom")), 0);
    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
    expectProgramRunning();
}

const BoxOfTheLoad kBoxesOfTheLoad[] = {
    {"ShortageMessageOfNoWindow", 70, false,
     "Request is greated than the total number of records."},
    {"BankFaultOfTheExamWindow", 71, true, "in use by another program"},
};

INSTANTIATE_TEST_SUITE_P(Clock, BoxOfTheLoadTest, ::testing::ValuesIn(kBoxesOfTheLoad),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
