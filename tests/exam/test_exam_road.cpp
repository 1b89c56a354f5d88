// The whole road of a practice exam with every real window: Exam menu, name, splash,
// notice, the exam answered by clicks and keys, pause, an answer and an exhibit looked
// at, End Exam, the real score sheet and its Exit, and the next exam starting afresh.
#include "ExamTest.h"

#include "exam/Form211.h"
#include "platform/Forms.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QAction>

#include <set>

using exam_test::Question;
using exam_test::questionById;
namespace Forms = platform::Forms;

namespace {

class ExamRoadTest : public exam_test::ExamTest {
protected:
    void SetUp() override {
        ExamTest::SetUp();
        Module2::Main(session()); // every real window, the score sheet included
    }

    void launch(int exam, const QString& name) {
        desktop().inputAnswers = {name};
        Forms::find(windows::Form1)
            ->findChild<QAction*>(QStringLiteral("mnuExamsub%1").arg(exam))
            ->trigger();
        click("Command1", windows::frmSplash);
        click("OKButton", windows::Dialog);
    }

    // Marks the current question as the key says, with the mouse or the keyboard.
    void answer(const Question& q, bool byKeyboard) {
        const bool single = q.type == "single_answer";
        for (int c = 1; c <= 4; ++c) {
            if (q.key[static_cast<size_t>(c - 1)] == 0)
                continue;
            const QByteArray name = (single ? "Option" : "Check") + QByteArray::number(c);
            QWidget* mark = single ? static_cast<QWidget*>(control<QRadioButton>(name.constData()))
                                   : control<QCheckBox>(name.constData());
            if (byKeyboard) {
                mark->setFocus();
                QTest::keyClick(mark, Qt::Key_Space);
            } else {
                clickWidget(mark);
            }
        }
    }

    // A wrong answer: choice 4 alone where the key does not mark it alone.
    void answerWrongly(const Question& q) {
        const bool single = q.type == "single_answer";
        const int wrong = q.key[3] == 1 ? 1 : 4;
        clickWidget(single ? static_cast<QWidget*>(control<QRadioButton>(
                                 QByteArray("Option" + QByteArray::number(wrong)).constData()))
                           : control<QCheckBox>(
                                 QByteArray("Check" + QByteArray::number(wrong)).constData()));
    }

    int showansIdCount() { return static_cast<int>(bank->count(QStringLiteral("showans"))); }
};

TEST_F(ExamRoadTest, AnAttemptFromTheMenuToTheScoreSheetAndBack) {
    launch(1, QStringLiteral("Ada"));
    exam::Form211* window = examWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // What the draw left: 71 distinct questions of exam 1 at positions 1 to 71.
    const std::vector<int> order = drawOrder();
    ASSERT_EQ(order.size(), 71U);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 71U);
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT min(sl_no) || '-' || max(sl_no) FROM "
                                          "tblRandom"))
                  .toString(),
              QStringLiteral("1-71"));

    int wrongId = 0;
    for (int k = 1; k <= 71; ++k) {
        ASSERT_EQ(shownId(), order[static_cast<size_t>(k - 1)]);
        const Question& q = questionById(1, shownId());
        if (k == 3) {
            wrongId = q.id;
            answerWrongly(q);
        } else {
            answer(q, k % 2 == 0);
        }
        if (k == 5) {
            clickWidget(control<QLabel>("LblPause"));
            passSeconds(30);
            clickWidget(control<QLabel>("LblPause"));
            click("Command1"); // a look at the answer, then back
            passSeconds(10);
            click("cmdEnd", windows::Form5);
            ASSERT_TRUE(window->isVisible());
        }
        if (exam_test::hasExhibit(q) && !Forms::isLoaded(windows::Form2C)) {
            clickWidget(control<QLabel>("Picture1"));
            click("Command1", windows::Form2C);
            ASSERT_TRUE(window->isVisible());
            ASSERT_EQ(shownId(), q.id);
        }
        if (k < 71) {
            if (k % 3 == 0) {
                QTest::keyClick(window, Qt::Key_N, Qt::AltModifier);
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return shownNumber() == QString::number(k + 1); }, 2000));
            } else {
                click("CmdNextQ");
            }
        }
    }
    EXPECT_EQ(control<QLabel>("lblClock")->text(), QStringLiteral("01:29:50"));
    EXPECT_EQ(showansIdCount(), 1);

    click("cmdEndExam");
    platform::Form* sheet = Forms::find(windows::Form3);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    // Every mark the candidate made is in the answer sheet, the one wrong answer too.
    for (int id : order) {
        const Question& q = questionById(1, id);
        if (id == wrongId)
            EXPECT_NE(storedMarks(1, id), q.key);
        else
            EXPECT_EQ(storedMarks(1, id), q.key) << "question " << id;
    }
    EXPECT_EQ(control<QLabel>("lblScoreObtained", windows::Form3)->text(),
              QStringLiteral("985/1000")); // 70 of 71
    EXPECT_EQ(control<QLabel>("lblCandName", windows::Form3)->text(), QStringLiteral("Ada"));
    EXPECT_EQ(bank->count(QStringLiteral("cat_scores")), 3);

    click("CmdExit", windows::Form3);
    settle();
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
    EXPECT_EQ(session().ExamMode(), 0);
    EXPECT_EQ(session().QuestionNumber, 0);
    for (int id : order)
        EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 0, 0, 0}));

    // The next exam: a fresh window, a new draw, question 1 and a full clock.
    launch(2, QStringLiteral("Ada"));
    ASSERT_NE(examWindow(), nullptr);
    EXPECT_NE(examWindow(), window);
    EXPECT_EQ(shownNumber(), QStringLiteral("1"));
    EXPECT_EQ(examWindow()->windowTitle(), QStringLiteral("Exam #2"));
    EXPECT_EQ(control<QLabel>("lblClock")->text(), QStringLiteral("ClockDisplay"));
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT count(*) FROM tblRandom JOIN IIS_Exam2 "
                                          "USING (ID)"))
                  .toInt(),
              71);
}

} // namespace
