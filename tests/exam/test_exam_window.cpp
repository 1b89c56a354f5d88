// The exam window driven as a candidate would: opening, the drawn questions in draw
// order, marks by clicks and keys written when a question is left, Next and Previous at
// both ends, the exhibit button, End Exam, an exam without questions and the frame's
// close box.
#include "ExamTest.h"

#include "exam/Form211.h"
#include "platform/Forms.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QFontInfo>

using exam_test::Question;
using exam_test::questionById;
using platform::Desktop;
namespace Forms = platform::Forms;

namespace {

class ExamWindowTest : public exam_test::ExamTest {};

// A normal open shows the first drawn question as number 1, sets the session's QuestionNumber to
// match and raises no message box; the fixture bank's texts name the question id and exam, so the
// text boxes confirm which row is on screen.
TEST_F(ExamWindowTest, OpensOnTheFirstDrawnQuestion) {
    exam::Form211* window = openExam(2);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isExamOpen());

    EXPECT_TRUE(window->isVisible());
    // The window opens maximized, so a bitwise test on windowState is enough; other state flags
    // may be set too.
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Exam #2"));
    const std::vector<int> order = drawOrder();
    ASSERT_EQ(order.size(), 71U);
    EXPECT_EQ(shownId(), order.front());
    EXPECT_EQ(shownNumber(), QStringLiteral("1"));
    EXPECT_EQ(session().QuestionNumber, 1);
    EXPECT_EQ(control<QPlainTextEdit>("text2(0)")->toPlainText(),
              QStringLiteral("Question %1 of exam 2").arg(order.front()));
    EXPECT_EQ(control<QPlainTextEdit>("text2(5)")->toPlainText(),
              QStringLiteral("Choice 4 of question %1").arg(order.front()));
    // Before the timer has ticked even once, the clock label keeps its design caption rather than
    // a time.
    EXPECT_EQ(control<QLabel>("lblClock")->text(), QStringLiteral("ClockDisplay"));
    EXPECT_EQ(control<QLabel>("LblPause")->text(), QStringLiteral("Pause Timer"));
    EXPECT_EQ(control<QLabel>("lblBestChoice")->text(),
              QStringLiteral(
                  "Select the best Choice(s). Choose only ONE choice unless specified above."));
    EXPECT_EQ(control<QPushButton>("Command1")->text(), QStringLiteral("Show Answer Now !"));
    EXPECT_EQ(control<QPushButton>("cmdPrevQ")->text(), QStringLiteral("&Previous Question"));
    EXPECT_EQ(control<QPushButton>("CmdNextQ")->text(), QStringLiteral("&Next Question"));
    EXPECT_EQ(control<QPushButton>("cmdEndExam")->text(), QStringLiteral("&End Exam"));
    EXPECT_TRUE(desktop().messages.empty());
}

// Every question and choice box uses a fixed-pitch 9.75 point face, is read-only and always shows
// its vertical scroll bar.
TEST_F(ExamWindowTest, QuestionAndChoicesUseAFixedPitchFaceAndCannotBeEdited) {
    openExam(1);
    for (const char* name : {"text2(0)", "text2(1)", "text2(2)", "text2(4)", "text2(5)"}) {
        auto* box = control<QPlainTextEdit>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isReadOnly()) << name;
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 9.75) << name;
        EXPECT_TRUE(QFontInfo(box->font()).fixedPitch()) << name;
        EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << name;
    }
    // Text1 shows the question id; it must stay unchanged when the candidate types into it.
    auto* id = control<QLineEdit>("Text1");
    EXPECT_TRUE(id->isReadOnly());
    const QString before = id->text();
    id->setFocus();
    QTest::keyClicks(id, QStringLiteral("99"));
    EXPECT_EQ(id->text(), before);
    // Text3 stays hidden during an exam.
    EXPECT_FALSE(control<QLineEdit>("Text3")->isVisible());
}

// Next and Previous follow the order of the draw in tblRandom, keeping the shown number and the
// session's QuestionNumber in step at every position from 1 to 71.
TEST_F(ExamWindowTest, NextAndPreviousWalkTheDrawOrderAndStopAtBothEnds) {
    openExam(1);
    const std::vector<int> order = drawOrder();
    for (int k = 1; k <= 71; ++k) {
        ASSERT_EQ(shownId(), order[static_cast<size_t>(k - 1)]) << "question " << k;
        ASSERT_EQ(shownNumber(), QString::number(k));
        ASSERT_EQ(session().QuestionNumber, k);
        if (k < 71)
            click("CmdNextQ");
    }
    // Next on question 71 leaves the window where it is, and Previous on question 1 does the same.
    click("CmdNextQ"); // past the last: taken back
    EXPECT_EQ(shownId(), order.back());
    EXPECT_EQ(shownNumber(), QStringLiteral("71"));
    for (int k = 70; k >= 1; --k) {
        click("cmdPrevQ");
        ASSERT_EQ(shownId(), order[static_cast<size_t>(k - 1)]);
        ASSERT_EQ(shownNumber(), QString::number(k));
    }
    click("cmdPrevQ"); // before the first: taken back
    EXPECT_EQ(shownId(), order.front());
    EXPECT_EQ(shownNumber(), QStringLiteral("1"));
    EXPECT_EQ(session().QuestionNumber, 1);
}

// Only the exact spelling single_answer gets option buttons; every other type string gets check
// boxes.
TEST_F(ExamWindowTest, OptionButtonsExactlyForSingleAnswerAndCheckBoxesOtherwise) {
    openExam(1);
    std::map<QString, int> seen;
    for (int k = 1; k <= 71; ++k) {
        const Question& q = questionById(1, shownId());
        const bool single = q.type == QLatin1String("single_answer");
        for (int c = 1; c <= 4; ++c) {
            const QByteArray option = "Option" + QByteArray::number(c);
            const QByteArray check = "Check" + QByteArray::number(c);
            ASSERT_EQ(control<QRadioButton>(option.constData())->isVisible(), single)
                << "type '" << q.type.toStdString() << "'";
            ASSERT_EQ(control<QCheckBox>(check.constData())->isVisible(), !single);
        }
        ++seen[q.type];
        click("CmdNextQ");
    }
    // Exam 1 holds five distinct type strings, so a count of five proves the walk met every one of
    // them.
    EXPECT_EQ(seen.size(), 5U); // every spelling was met
}

// Marks go to the bank only when the question is left, and they come back from the bank when the
// question is shown again.
TEST_F(ExamWindowTest, AnOptionClickIsStoredWhenTheQuestionIsLeftAndShownOnReturn) {
    openExam(1);
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return q.type == "single_answer"; }));
    const int id = shownId();
    clickWidget(control<QRadioButton>("Option3"));
    // The hidden check boxes mirror the option buttons, so clicking Option3 also ticks Check3.
    EXPECT_TRUE(control<QCheckBox>("Check3")->isChecked());
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 0, 0, 0})); // pending only

    // If the question found is number 71, Next would not leave it, so Previous is used to step
    // away and Next to come back.
    const bool last = shownNumber() == QStringLiteral("71");
    click(last ? "cmdPrevQ" : "CmdNextQ");
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 0, 1, 0}));
    click(last ? "CmdNextQ" : "cmdPrevQ");
    ASSERT_EQ(shownId(), id);
    EXPECT_TRUE(control<QRadioButton>("Option3")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("Option1")->isChecked());

    // Changing the choice replaces the mark: exactly one is set.
    clickWidget(control<QRadioButton>("Option1"));
    click(last ? "cmdPrevQ" : "CmdNextQ");
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{1, 0, 0, 0}));
}

// The window must be active for the Alt access keys to reach it; Space on the focused Check1 ticks
// it just as a mouse click on Check4 does.
TEST_F(ExamWindowTest, CheckBoxesTickedByKeyboardAndMouseAreStored) {
    exam::Form211* window = openExam(1);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return q.type == "multiple_answer"; }));
    const int id = shownId();
    auto* first = control<QCheckBox>("Check1");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Space);
    clickWidget(control<QCheckBox>("Check4"));
    EXPECT_TRUE(first->isChecked());

    QTest::keyClick(window, Qt::Key_N, Qt::AltModifier); // Next by its access key
    // The access key is handled through the event loop, so the test waits up to two seconds for
    // the next question to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownId() != id; }, 2000));
    // Leaving the question stores both ticks, the one made by key and the one made by mouse.
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{1, 0, 0, 1}));
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownId() == id; }, 2000));
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Check2")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Check4")->isChecked());
}

TEST_F(ExamWindowTest, AnUnmarkedSingleAnswerQuestionShowsNoOptionAfterAMarkedOne) {
    openExam(1);
    // Two single-answer questions in a row in draw order may not exist; mark every
    // single-answer question met and check the next unmarked one shows nothing.
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return q.type == "single_answer"; }));
    // This mark is stored when the question is left; no option button on a later unmarked question
    // may still show it.
    clickWidget(control<QRadioButton>("Option2"));
    const int marked = shownId();
    click("CmdNextQ");
    ASSERT_TRUE(nextUntil(
        1, [&](const Question& q) { return q.type == "single_answer" && q.id != marked; }));
    // All four buttons must be clear, not left showing the previous question's choice.
    for (const char* name : {"Option1", "Option2", "Option3", "Option4"})
        EXPECT_FALSE(control<QRadioButton>(name)->isChecked()) << name;
}

// Seventy clicks on Next reach question 71, where one more Next stays put but still writes the
// pending mark.
TEST_F(ExamWindowTest, NextOnTheLastQuestionWritesItsPendingMarks) {
    openExam(1);
    for (int k = 1; k < 71; ++k)
        click("CmdNextQ");
    const int id = shownId();
    const Question& q = questionById(1, id);
    clickWidget(q.type == "single_answer" ? static_cast<QWidget*>(control<QRadioButton>("Option2"))
                                          : control<QCheckBox>("Check2"));
    click("CmdNextQ");
    EXPECT_EQ(shownId(), id);
    EXPECT_EQ(shownNumber(), QStringLiteral("71"));
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 1, 0, 0}));
}

// On every question the exhibit button and the session's ExhibitPicturePath follow the row's
// diagram, and a null diagram and an empty one stay distinct.
TEST_F(ExamWindowTest, TheExhibitButtonShowsExactlyForQuestionsWithAPicture) {
    openExam(1);
    for (int k = 1; k <= 71; ++k) {
        const Question& q = questionById(1, shownId());
        ASSERT_EQ(control<QLabel>("Picture1")->isVisible(), exam_test::hasExhibit(q))
            << "question " << q.id;
        ASSERT_EQ(session().ExhibitPicturePath.isNull(), q.diagram.isNull());
        ASSERT_EQ(session().ExhibitPicturePath.toString(), q.diagram.toString());
        click("CmdNextQ");
    }
    // Moving back to a question with a picture shows the button again.
    ASSERT_TRUE(nextUntil(1, [](const Question&) { return true; }));
    // The loop steps back at most 71 times, stopping on the first question that has a picture;
    // exam 1 must hold at least one such question for the check to pass.
    for (int k = 0; k < 71 && !exam_test::hasExhibit(questionById(1, shownId())); ++k)
        click("cmdPrevQ");
    EXPECT_TRUE(control<QLabel>("Picture1")->isVisible());
}

// While the exhibit is open the exam window is hidden and its clock keeps running. A mark made
// before the exhibit was opened is still pending when the candidate returns.
TEST_F(ExamWindowTest, TheExhibitOpensInFrontAndTheExamWaitsBehindIt) {
    exam::Form211* window = openExam(1);
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return exam_test::hasExhibit(q); }));
    const int id = shownId();
    const bool single = questionById(1, id).type == "single_answer";
    clickWidget(single ? static_cast<QWidget*>(control<QRadioButton>("Option4"))
                       : control<QCheckBox>("Check4"));
    passSeconds(5);

    clickWidget(control<QLabel>("Picture1"));
    platform::Form* exhibit = Forms::find(windows::Form2C);
    ASSERT_NE(exhibit, nullptr);
    EXPECT_TRUE(exhibit->isVisible());
    EXPECT_FALSE(window->isVisible());
    // The exhibit path comes from the question's own row, which the fixture bank names after the
    // question id.
    EXPECT_EQ(session().ExhibitPicturePath.toString(), QStringLiteral("exhibits/q%1.png").arg(id));
    passSeconds(10); // the exam clock runs behind the exhibit

    QTest::mouseClick(exhibit->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shownId(), id);
    // Both the 5 seconds before the exhibit and the 10 behind it count: 01:30:00 less 15 s gives
    // 01:29:45.
    EXPECT_EQ(control<QLabel>("lblClock")->text(), QStringLiteral("01:29:45"));
    EXPECT_TRUE(control<QCheckBox>("Check4")->isChecked());
    // Coming back from the exhibit does not store the mark; only leaving the question does.
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 0, 0, 0})); // still pending
    click(shownNumber() == "71" ? "cmdPrevQ" : "CmdNextQ");
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 0, 0, 1}));
}

// The main window is hidden first to show that End Exam hands over to the score sheet and not back
// to the main window.
TEST_F(ExamWindowTest, EndExamStoresTheLastMarkAndHandsOverToTheScoreSheet) {
    startProgram();
    exam::Form211* window = openExam(2);
    Forms::hide(windows::Form1);
    click("CmdNextQ");
    const int id = shownId();
    clickWidget(questionById(2, id).type == "single_answer"
                    ? static_cast<QWidget*>(control<QRadioButton>("Option1"))
                    : control<QCheckBox>("Check1"));
    // The QPointer turns null once the window is really deleted, which happens only after settle
    // runs the deferred deletion.
    QPointer<exam::Form211> watched(window);

    click("cmdEndExam");

    ASSERT_TRUE(exam_test::lastScoring().has_value());
    EXPECT_EQ(exam_test::lastScoring()->examMode, 2);
    // The mark still pending on the current question is part of what is handed over for scoring.
    EXPECT_EQ(exam_test::lastScoring()->marks.at(id), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_TRUE(Forms::find(windows::Form3)->isVisible());
    // The form is unloaded at once, even though the object itself is deleted later.
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    settle();
    EXPECT_TRUE(watched.isNull());
    EXPECT_FALSE(Forms::find(windows::Form1)->isVisible());
    // The exam state stays for the score sheet, whose Exit clears it.
    EXPECT_EQ(session().ExamMode(), 2);
    EXPECT_EQ(session().QuestionNumber, 2);
}

// Alt+E ends the exam just as the button does; the scoring runs through the event loop, hence the
// wait.
TEST_F(ExamWindowTest, EndExamByItsAccessKey) {
    exam::Form211* window = openExam(1);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return exam_test::lastScoring().has_value(); }, 2000));
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
}

TEST_F(ExamWindowTest, MarksLeftByAnEarlierAttemptShowOnTheirQuestions) {
    // Every question of exam 1 gets the stored marks 0,1,1,0 before the exam opens, so whichever
    // question is drawn first carries them.
    const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const Question& q : testing_support::examMixQuestions(1))
            all.push_back(q.id);
        return all;
    }();
    for (int id : ids)
        bank->setMarks(1, id, {0, 1, 1, 0});
    openExam(1);
    const Question& q = questionById(1, shownId());
    if (q.type == "single_answer") {
        // Selecting option 2 from the marks leaves mark 2 alone set.
        EXPECT_TRUE(control<QRadioButton>("Option2")->isChecked());
        EXPECT_FALSE(control<QRadioButton>("Option3")->isChecked());
    } else {
        EXPECT_TRUE(control<QCheckBox>("Check2")->isChecked());
        EXPECT_TRUE(control<QCheckBox>("Check3")->isChecked());
    }
}

// A stray row in tblRandom pointing at id 1001, together with an exam that has too few questions,
// makes the draw fail with a message and leave tblRandom empty.
TEST_F(ExamWindowTest, AnExamWithoutQuestionsOpensHarmlesslyAndEndsInTheMainWindow) {
    startProgram();
    bank->exec(QStringLiteral("INSERT INTO tblRandom VALUES (1, 1001)"));
    exam::Form211* window = openExam(exam_test::kShortExam);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_EQ(desktop().messages[0].text,
              QStringLiteral("Request is greated than the total number of records."));
    EXPECT_EQ(desktop().messages[0].buttons, Desktop::Buttons::Ok);
    EXPECT_EQ(desktop().messages[0].title, QStringLiteral("Corvanti"));
    EXPECT_TRUE(window->isExamOpen());
    EXPECT_TRUE(window->isVisible());
    // The failed draw still clears the old draw, so the stray row is gone.
    EXPECT_EQ(bank->count(QStringLiteral("tblRandom")), 0);
    EXPECT_EQ(shownNumber(), QStringLiteral("1"));
    EXPECT_TRUE(control<QLineEdit>("Text1")->text().isEmpty());
    EXPECT_FALSE(control<QLabel>("Picture1")->isVisible());
    // With no questions, navigation, Show Answer and the marks are all disabled.
    for (const char* name : {"CmdNextQ", "cmdPrevQ", "Command1"})
        EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(control<QCheckBox>("Check1")->isEnabled());

    // The handlers themselves do nothing either.
    window->CmdNextQ_Click();
    window->cmdPrevQ_Click();
    window->Command1_Click();
    EXPECT_EQ(shownNumber(), QStringLiteral("1"));
    // Neither a showans row nor the answer window (Form5) appears.
    EXPECT_EQ(bank->count(QStringLiteral("showans")), 0);
    EXPECT_FALSE(Forms::isLoaded(windows::Form5));

    Forms::hide(windows::Form1);
    click("cmdEndExam");
    // With nothing to score, End Exam goes straight back to the main window and resets the
    // session's exam state.
    EXPECT_FALSE(exam_test::lastScoring().has_value()); // nothing to score
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
    EXPECT_EQ(session().QuestionNumber, 0);
    EXPECT_EQ(session().ExamMode(), 0);
}

// Closing the frame asks first, with No as the default. When the answer is No, the close is
// refused and the window, its pending mark and the exam all stay as they were.
TEST_F(ExamWindowTest, ClosingByTheFrameAsksAndNoKeepsTheExamGoing) {
    exam::Form211* window = openExam(1);
    const int id = shownId();
    clickWidget(questionById(1, id).type == "single_answer"
                    ? static_cast<QWidget*>(control<QRadioButton>("Option3"))
                    : control<QCheckBox>("Check3"));
    // The queued answer is taken by the next message box the program shows.
    desktop().messageAnswers = {Desktop::Button::No};
    window->close();

    ASSERT_EQ(desktop().messages.size(), 1U);
    const Desktop::Message& asked = desktop().messages[0];
    EXPECT_EQ(asked.text, QStringLiteral("Do you really want to end the exam?"));
    EXPECT_EQ(asked.buttons, Desktop::Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, Desktop::Button::No);
    EXPECT_EQ(asked.title, QStringLiteral("Corvanti"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Forms::isLoaded(windows::Form211));
    EXPECT_TRUE(control<QCheckBox>("Check3")->isChecked());
    EXPECT_FALSE(exam_test::lastScoring().has_value());
}

// Answering Yes ends the exam just as End Exam does, including the pending mark on the current
// question.
TEST_F(ExamWindowTest, ClosingByTheFrameAnsweredYesEndsTheExamWithEveryMark) {
    exam::Form211* window = openExam(1);
    const int id = shownId();
    clickWidget(questionById(1, id).type == "single_answer"
                    ? static_cast<QWidget*>(control<QRadioButton>("Option3"))
                    : control<QCheckBox>("Check3"));
    desktop().messageAnswers = {Desktop::Button::Yes};
    window->close();

    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    ASSERT_TRUE(exam_test::lastScoring().has_value());
    EXPECT_EQ(exam_test::lastScoring()->marks.at(id), (std::vector<int>{0, 0, 1, 0}));
    // Some window must remain visible after the exam window goes, so the program is not left with
    // nothing on screen.
    EXPECT_TRUE(Forms::anyVisible());
}

// After the score sheet is gone, opening exam 1 again draws afresh, starts at question 1 and shows
// a full clock.
TEST_F(ExamWindowTest, AFreshWindowAfterTheScoreSheetDrawsAgainAndStartsAtOne) {
    openExam(1);
    const std::vector<int> first = drawOrder();
    click("cmdEndExam");
    settle();
    session().QuestionNumber = 0; // the score sheet's Exit
    // The score sheet is unloaded so the new exam starts from the same state a real Exit would
    // leave.
    Forms::unload(windows::Form3);
    openExam(1);
    EXPECT_EQ(shownNumber(), QStringLiteral("1"));
    EXPECT_EQ(drawOrder().size(), 71U);
    // The two draws are compared as whole sequences, so the new order must differ from the first
    // one.
    EXPECT_NE(drawOrder(), first);
    EXPECT_EQ(control<QLabel>("lblClock")->text(), QStringLiteral("ClockDisplay"));
}

// Another program holding the bank when the exam ends: the marks cannot be stored, so
// the exam stays open with them pending (the time-out stops the clock rather than retry
// every second), and End Exam succeeds once the bank is free.
TEST_F(ExamWindowTest, ABankInUseAtTheEndKeepsTheExamOpenWithItsMarks) {
    openExam(1);
    const int id = shownId();
    clickWidget(questionById(1, id).type == "single_answer"
                    ? static_cast<QWidget*>(control<QRadioButton>("Option2"))
                    : control<QCheckBox>("Check2"));
    // A second connection to the same bank file takes an exclusive lock, so the exam cannot write
    // to it.
    std::optional<testing_support::TestBank> other(
        testing_support::TestBank::open(QDir(workDir()).filePath(schema::kBankFileName)));
    other->exec(QStringLiteral("BEGIN EXCLUSIVE"));

    // 5400 s is the whole 90 minutes, so the clock runs out and the time-out tries to end the
    // exam.
    passSeconds(5400);

    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("in use")));
    EXPECT_TRUE(Forms::isLoaded(windows::Form211));
    EXPECT_FALSE(exam_test::lastScoring().has_value());
    // The window's ticker has stopped, so the clock stays at zero instead of firing every second.
    EXPECT_FALSE(examWindow()->findChild<platform::Ticker*>()->isRunning());
    EXPECT_EQ(control<QLabel>("lblClock")->text(), QStringLiteral("00:00:00"));
    EXPECT_TRUE(control<QCheckBox>("Check2")->isChecked());

    // Committing and closing the other connection frees the file; End Exam then stores and scores
    // the mark that was kept pending.
    other->exec(QStringLiteral("COMMIT"));
    other.reset();
    click("cmdEndExam");
    ASSERT_TRUE(exam_test::lastScoring().has_value());
    EXPECT_EQ(exam_test::lastScoring()->marks.at(id), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
}

// The fixture's connection is dropped first so the bank file can be deleted. Opening an exam then
// yields a window with no exam in it, a message naming the bank file, and QuestionNumber left at
// 0.
TEST_F(ExamWindowTest, AMissingBankStartsNoExam) {
    bank.reset();
    ASSERT_TRUE(QFile::remove(QDir(workDir()).filePath(schema::kBankFileName)));
    exam::Form211* window = openExam(1);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isExamOpen());
    ASSERT_FALSE(desktop().messages.empty());
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("kortane09.mdb")));
    EXPECT_EQ(session().QuestionNumber, 0);
}

} // namespace
