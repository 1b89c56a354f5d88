// The exam clock running out while a box of the exam window is open: the real message box
// runs its own event loop, the last tick arrives inside it and ends the exam there. The
// box closes, the score sheet shows, every mark is stored and the program runs on.
#include "FaultTest.h"
#include "ModalBoxes.h"
#include "session/Windows.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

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

} // namespace
