// The exam clock running out while a real message box of the item review screen is open:
// the End Exam confirmation, and the report of a bank fault as a jump writes the marks
// left pending. The last tick arrives inside the box's own event loop; the box closes, the
// score sheet shows, the screen and the exam window go only once the box has returned,
// every mark is stored and the program runs on.
#include "FaultTest.h"
#include "ModalBoxes.h"
#include "session/Windows.h"

#include <QLabel>
#include <QPointer>
#include <QTableView>

using namespace fault_test;
using testing_support::InsideNextBox;
using testing_support::TestBank;

namespace {

constexpr int kSecondsAllowed = 90 * 60;

class ItemReviewBoxesTest : public FaultTest {
protected:
    void SetUp() override {
        FaultTest::SetUp();
        writeFullBank();
    }

    // The item review screen in front of an exam at its last second, with choice 2 of the
    // first question marked and still pending. Returns that question's ID.
    int reviewAtTheLastSecond() {
        startProgram();
        if (!launchExam(1))
            return 0;
        const int id = shownId();
        EXPECT_TRUE(markChoice(2));
        passSeconds(kSecondsAllowed - 1);
        EXPECT_EQ(control<QLabel>(windows::Form211, "lblClock")->text(),
                  QStringLiteral("00:00:01"));
        press(windows::Form211, "cmdReviewItems");
        EXPECT_TRUE(visible(windows::frmItemReview));
        return id;
    }

    // The exam ended under the box: the box has gone, the score sheet is in front, the
    // screen and the exam window unloaded, deleted once the event loop turns, and the mark
    // stored.
    void expectEndedWithTheMark(const QPointer<platform::Form>& screen,
                                const QPointer<platform::Form>& exam, int id) {
        EXPECT_FALSE(testing_support::anyBoxShown());
        EXPECT_TRUE(visible(windows::Form3));
        EXPECT_FALSE(Forms::isLoaded(windows::frmItemReview));
        EXPECT_FALSE(Forms::isLoaded(windows::Form211));
        settle();
        EXPECT_TRUE(screen.isNull());
        EXPECT_TRUE(exam.isNull());
        EXPECT_EQ(TestBank::open(bankPath()).marks(1, id), (std::vector<int>{0, 1, 0, 0}));
        EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
        expectProgramRunning();
    }
};

TEST_F(ItemReviewBoxesTest, TheLastTickUnderTheEndConfirmationShowsTheScoreSheet) {
    const int id = reviewAtTheLastSecond();
    ASSERT_NE(id, 0);
    const QPointer<platform::Form> screen = Forms::find(windows::frmItemReview);
    const QPointer<platform::Form> exam = Forms::find(windows::Form211);

    useRealDesktop();
    InsideNextBox lastTick([](QWidget*) { passSeconds(1); });
    press(windows::frmItemReview, "cmdEndExam");
    EXPECT_TRUE(lastTick.ran());
    EXPECT_TRUE(
        lastTick.boxText().startsWith(QStringLiteral("Do you really want to end the exam?")))
        << lastTick.boxText().toStdString();
    expectEndedWithTheMark(screen, exam, id);
}

TEST_F(ItemReviewBoxesTest, TheLastTickUnderABankFaultOfAJumpShowsTheScoreSheet) {
    const int id = reviewAtTheLastSecond();
    ASSERT_NE(id, 0);
    const QPointer<platform::Form> screen = Forms::find(windows::frmItemReview);
    const QPointer<platform::Form> exam = Forms::find(windows::Form211);

    // The pending mark cannot be stored as the candidate opens another question.
    const auto lastTick = lastTickUnderABankFault();
    auto* list = control<QTableView>(windows::frmItemReview, "lstItems");
    list->setCurrentIndex(list->model()->index(9, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(lastTick->ran());
    EXPECT_TRUE(lastTick->boxText().contains(QStringLiteral("in use by another program")))
        << lastTick->boxText().toStdString();
    expectEndedWithTheMark(screen, exam, id);
}

} // namespace
