// "Show Answer Now !" and the show-answer window: the request stored in showans, the
// answer key row shown read-only with its own clock, and Return to the exam exactly as
// it was left, its clock having run meanwhile.
#include "ExamTest.h"

#include "exam/Form211.h"
#include "exam/Form5.h"
#include "platform/Forms.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QFontInfo>

using exam_test::Question;
using exam_test::questionById;
namespace Forms = platform::Forms;

namespace {

// Adds helpers to ExamTest for reading the showans table, finding and leaving the answer window,
// and picking the control that marks a choice on the exam window.
class ShowAnswerTest : public exam_test::ExamTest {
protected:
    // Returns every id in showans, in the order the query yields them; the tests compare it with a
    // one-element vector, so a row left over from before the request fails them.
    std::vector<int> showansIds() {
        std::vector<int> ids;
        for (const QVariant& id : bank->column(QStringLiteral("SELECT id FROM showans")))
            ids.push_back(id.toInt());
        return ids;
    }
    // Looked up afresh on each call, so a pointer kept from before a Return may refer to a window
    // since discarded; the Return test holds it in a QPointer for that reason.
    platform::Form* answerWindow() const { return Forms::find(windows::Form5); }
    // settle() lets the switch between windows take effect before the caller checks anything; a
    // failed ASSERT_NE here ends only this helper, not the calling test.
    void returnToExam() {
        auto* button = control<QPushButton>("cmdEnd", windows::Form5);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // The exam window shows OptionN radio buttons for a single_answer question and CheckN boxes
    // otherwise, chosen by the type of the question now shown: choice 2 of a single-answer
    // question gives "Option2".
    QWidget* markControl(int exam, int choice) {
        const bool single = questionById(exam, shownId()).type == "single_answer";
        const QByteArray name = (single ? "Option" : "Check") + QByteArray::number(choice);
        return single ? static_cast<QWidget*>(control<QRadioButton>(name.constData()))
                      : control<QCheckBox>(name.constData());
    }
};

// showans is seeded with 5 and 6 so that the final check, holding only the shown ID, shows the
// request replaces the table rather than adding to it.
TEST_F(ShowAnswerTest, TheRequestReplacesShowansAndTheAnswerKeyRowIsShown) {
    bank->exec(QStringLiteral("INSERT INTO showans (id) VALUES (5), (6)"));
    exam::Form211* exam = openExam(1);
    // A single-answer question is sought so that the loop below proves the key is still shown as
    // four check boxes.
    ASSERT_TRUE(exam_test::nextUntil(*this, 1,
                                     [](const Question& q) { return q.type == "single_answer"; }));
    const int id = shownId();
    const Question& q = questionById(1, id);

    click("Command1");

    EXPECT_EQ(showansIds(), std::vector<int>{id});
    platform::Form* answer = answerWindow();
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->isVisible());
    EXPECT_FALSE(exam->isVisible());
    EXPECT_TRUE(Forms::isLoaded(windows::Form211));
    EXPECT_EQ(answer->windowTitle(), QStringLiteral("Show Answer"));
    EXPECT_TRUE(answer->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(control<QLabel>("Label1", windows::Form5)->text(),
              QStringLiteral("Click \"Return\" to close this Window and resume test."));
    EXPECT_EQ(control<QLabel>("Label1", windows::Form5)->palette().color(QPalette::WindowText),
              QColor(Qt::red));
    auto* idBox = control<QLineEdit>("text2(1)", windows::Form5);
    EXPECT_EQ(idBox->text(), QString::number(id));
    EXPECT_FALSE(idBox->isEnabled());
    EXPECT_EQ(control<QPlainTextEdit>("text2(0)", windows::Form5)->toPlainText(),
              QStringLiteral("Question %1 of exam 1").arg(id));
    // c runs 1 to 4 while the choice boxes are text2(2) to text2(5), since text2(0) holds the
    // question and text2(1) its ID: c = 1 reads text2(2).
    for (int c = 1; c <= 4; ++c) {
        const QString name = QStringLiteral("text2(%1)").arg(c + 1);
        auto* choice = answer->findChild<QPlainTextEdit*>(name);
        ASSERT_NE(choice, nullptr) << name.toStdString();
        EXPECT_EQ(choice->toPlainText(), QStringLiteral("Choice %1 of question %2").arg(c).arg(id));
        EXPECT_TRUE(QFontInfo(choice->font()).fixedPitch());
        EXPECT_DOUBLE_EQ(choice->font().pointSizeF(), 9.75);
        // The key as four check boxes, a single-answer question too.
        auto* check = answer->findChild<QCheckBox*>(QStringLiteral("Check%1").arg(c));
        EXPECT_TRUE(check->isVisible());
        // q.key is indexed from zero, so choice c reads key[c - 1]; a key of {0, 1, 0, 0} expects
        // only Check2 ticked.
        EXPECT_EQ(check->isChecked(), q.key[static_cast<size_t>(c - 1)] == 1) << "choice " << c;
    }
    EXPECT_EQ(control<QPlainTextEdit>("Text3", windows::Form5)->toPlainText(),
              QStringLiteral("Explanation of question %1").arg(id));
    EXPECT_EQ(control<QPushButton>("cmdEnd", windows::Form5)->text(), QStringLiteral("&Return"));
    EXPECT_TRUE(control<QPushButton>("cmdEnd", windows::Form5)->font().bold());
}

// The click must leave the box as it was, and after Return the bank still holds the seeded key for
// choice 1.
TEST_F(ShowAnswerTest, TheKeyCannotBeChangedInTheAnswerWindow) {
    openExam(1);
    const int id = shownId();
    click("Command1");
    auto* check = control<QCheckBox>("Check1", windows::Form5);
    const bool before = check->isChecked();
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(check->isChecked(), before);
    returnToExam();
    EXPECT_EQ(
        bank->scalar(QStringLiteral("SELECT correctanswer1 FROM IIS_Exam11 WHERE ID = %1").arg(id))
            .toInt(),
        questionById(1, id).key[0]);
}

// The exam clock counts down from 01:30:00, so 60 s leaves 01:29:00; the answer window's clock
// counts up from zero to 00:02:00 in 120 s, and the exam clock ran meanwhile: 01:29:00 less 2:00
// gives 01:27:00.
TEST_F(ShowAnswerTest, ReturnBringsBackTheExamWithItsPendingMarksAndARunningClock) {
    exam::Form211* exam = openExam(2);
    // Two Nexts from the first question bring the third, hence the shown number "3".
    click("CmdNextQ");
    click("CmdNextQ");
    const int id = shownId();
    clickWidget(markControl(2, 2));
    passSeconds(60);
    EXPECT_EQ(control<QLabel>("lblClock")->text(), QStringLiteral("01:29:00"));

    click("Command1");
    passSeconds(120);
    EXPECT_EQ(control<QLabel>("lblClock", windows::Form5)->text(), QStringLiteral("00:02:00"));
    // A QPointer turns null once its Form is deleted, so the check after Return shows the window
    // was destroyed rather than hidden.
    QPointer<platform::Form> firstAnswer(answerWindow());
    returnToExam();

    EXPECT_TRUE(firstAnswer.isNull()); // discarded
    EXPECT_FALSE(Forms::isLoaded(windows::Form5));
    EXPECT_TRUE(exam->isVisible());
    EXPECT_EQ(shownId(), id);
    EXPECT_EQ(shownNumber(), QStringLiteral("3"));
    EXPECT_EQ(control<QLabel>("lblClock")->text(), QStringLiteral("01:27:00"));
    EXPECT_TRUE(control<QCheckBox>("Check2")->isChecked());
    // A mark is written only on leaving the question: zeros until CmdNextQ stores {0, 1, 0, 0}.
    EXPECT_EQ(storedMarks(2, id), (std::vector<int>{0, 0, 0, 0})); // still pending
    click("CmdNextQ");
    EXPECT_EQ(storedMarks(2, id), (std::vector<int>{0, 1, 0, 0}));
}

// Right after opening, the clock label is empty; it shows 00:00:01 only after a second, so a
// second opening starts from zero rather than from the first one's 3 s.
TEST_F(ShowAnswerTest, EachOpeningLoadsAfreshWithItsClockFromZero) {
    openExam(1);
    const int firstId = shownId();
    click("Command1");
    passSeconds(3);
    EXPECT_EQ(control<QLabel>("lblClock", windows::Form5)->text(), QStringLiteral("00:00:03"));
    returnToExam();

    click("Command1"); // the same question again
    EXPECT_EQ(showansIds(), std::vector<int>{firstId});
    EXPECT_TRUE(control<QLabel>("lblClock", windows::Form5)->text().isEmpty());
    passSeconds(1);
    EXPECT_EQ(control<QLabel>("lblClock", windows::Form5)->text(), QStringLiteral("00:00:01"));
    returnToExam();

    click("CmdNextQ");
    const int secondId = shownId();
    click("Command1");
    EXPECT_EQ(showansIds(), std::vector<int>{secondId});
    EXPECT_EQ(control<QLineEdit>("text2(1)", windows::Form5)->text(), QString::number(secondId));
    EXPECT_EQ(control<QPlainTextEdit>("text2(0)", windows::Form5)->toPlainText(),
              QStringLiteral("Question %1 of exam 1").arg(secondId));
}

// The exam clock paused after 10 s stays at 01:29:50 through the 30 s spent on the answer, and the
// pause label keeps its "Restart Timer" text.
TEST_F(ShowAnswerTest, ThePauseSurvivesALookAtTheAnswer) {
    openExam(1);
    passSeconds(10);
    clickWidget(control<QLabel>("LblPause"));
    click("Command1");
    passSeconds(30);
    returnToExam();
    EXPECT_EQ(control<QLabel>("lblClock")->text(), QStringLiteral("01:29:50"));
    EXPECT_EQ(control<QLabel>("LblPause")->text(), QStringLiteral("Restart Timer"));
}

// Closing by the frame must unload the answer window and show the exam again, leaving the main
// window Form1 hidden or unloaded.
TEST_F(ShowAnswerTest, TheFrameCloseBoxReturnsLikeReturn) {
    exam::Form211* exam = openExam(1);
    click("Command1");
    answerWindow()->close();
    settle();
    EXPECT_FALSE(Forms::isLoaded(windows::Form5));
    EXPECT_TRUE(exam->isVisible());
    EXPECT_FALSE(Forms::find(windows::Form1) != nullptr &&
                 Forms::find(windows::Form1)->isVisible());
}

// 5400 s is the whole 01:30:00, so time runs out while the answer is shown; the choice marked but
// not yet stored is still scored as {0, 0, 0, 1}, and the score sheet Form3 appears.
TEST_F(ShowAnswerTest, TimeRunningOutWhileTheAnswerIsShownClosesItForTheScoreSheet) {
    openExam(1);
    const int id = shownId();
    clickWidget(markControl(1, 4));
    click("Command1");
    passSeconds(5400);

    EXPECT_FALSE(Forms::isLoaded(windows::Form5));
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    ASSERT_TRUE(exam_test::lastScoring().has_value());
    EXPECT_EQ(exam_test::lastScoring()->marks.at(id), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_TRUE(Forms::find(windows::Form3)->isVisible());
}

// The answer window is shown directly, with no exam loaded and the main window hidden; Return must
// then show the main window and must not create the exam window.
TEST_F(ShowAnswerTest, AnAnswerWindowWithoutAnExamReturnsToTheMainWindow) {
    startProgram();
    setExamMode(1);
    bank->exec(QStringLiteral("INSERT INTO showans (id) VALUES (1001)"));
    Forms::show(windows::Form5);
    Forms::hide(windows::Form1);
    returnToExam();
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
}

// The explanation is followed by the question's objective, on a line of its own from the
// bank's objectives table; the explanation keeps the answer key's text.
TEST_F(ShowAnswerTest, TheObjectiveFollowsTheExplanationOnALineOfItsOwn) {
    openExam(1);
    const int tagged = shownId();
    // The objective is added after the exam opens, tagged with the ID of the question then shown.
    bank->addObjective(QStringLiteral("8.1"), 7,
                       QStringLiteral("Apply the troubleshooting methodology"), 1, {tagged});

    click("Command1");

    auto* line = control<QLabel>("lblObjective", windows::Form5);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("Objective 8.1: Apply the troubleshooting methodology"));
    EXPECT_EQ(control<QPlainTextEdit>("Text3", windows::Form5)->toPlainText(),
              QStringLiteral("Explanation of question %1").arg(tagged));
    // The label's top lies below the explanation's bottom, so the objective sits on a line of its
    // own.
    EXPECT_GT(line->geometry().top(),
              control<QPlainTextEdit>("Text3", windows::Form5)->geometry().bottom());

    // A question without an objective shows no line.
    returnToExam();
    click("CmdNextQ");
    // The next question must carry no objective, or the hidden-label check below would test
    // nothing.
    ASSERT_NE(shownId(), tagged);
    click("Command1");
    EXPECT_FALSE(control<QLabel>("lblObjective", windows::Form5)->isVisible());
}

} // namespace
