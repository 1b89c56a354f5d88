// The wrong-answer review of each exam: which questions it lists, both sets of marks,
// moving through them, the exhibit button, printing and the way back.
#include "BankRecipe.h"
#include "GuiTest.h"
#include "ScreenReader.h"
#include "TestBank.h"

#include "platform/Forms.h"
#include "results/WrongAnswerWindow.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using testing_support::ArrangedQuestion;
using testing_support::TestBank;
namespace Forms = platform::Forms;

namespace {

// Stands in for the exhibit window, whose own behaviour is tested with it.
class ExhibitStandIn final : public platform::Form {
public:
    ExhibitStandIn() : Form(windows::Form2C) {}
};

struct ExamNames {
    const char* heading;
    QString headingText;
    std::array<const char*, 4> candidateBoxes;
};

const std::map<int, ExamNames> kNames = {
    {1,
     {"LblYourChoice",
      QStringLiteral("Your Choice(s):"),
      {"ChkYourChoice1", "ChkYourChoice2", "ChkYourChoice3", "ChkYourChoice4"}}},
    {2,
     {"Label2", QStringLiteral("Your Choice"), {"ChkYourChoice1", "Check3", "Check2", "Check1"}}},
    {3,
     {"Label2", QStringLiteral("Your Choice"), {"ChkYourChoice1", "Check1", "Check2", "Check3"}}},
};

class WrongAnswersTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        bank.emplace(TestBank::open(testing_support::makeBank(workDir())));
        Forms::registerForm(windows::Form2C, [] { return std::make_unique<ExhibitStandIn>(); });
    }

    // Four wrong answers and two right ones; every choice row carries a mark somewhere.
    std::vector<ArrangedQuestion> arrange(int exam) {
        // The base keeps ids apart between exams, so exam 2 gets 2001 to 2006, and the shown text
        // "Question 2002 of exam 2" names both exam and question. Each row reads id, key, marks,
        // category, then type and exhibit path. Rows 1 and 5 have marks equal to the key; rows 2,
        // 3, 4 and 6 do not, which gives four wrong answers.
        const int base = exam * 1000;
        const std::vector<ArrangedQuestion> questions = {
            {base + 1, {0, 1, 0, 0}, {0, 1, 0, 0}, 0},
            {base + 2,
             {1, 0, 0, 0},
             {0, 0, 1, 0},
             1,
             QStringLiteral("single_answer"),
             QStringLiteral("exhibits/q2.png")},
            // A multiple-answer question marked on one of its two correct choices.
            {base + 3, {1, 0, 1, 0}, {1, 0, 0, 0}, 2, QStringLiteral("multiple_answer")},
            // Left unanswered; its exhibit path is null.
            {base + 4, {0, 0, 0, 1}, {0, 0, 0, 0}, 0, QStringLiteral("single_answer"), QVariant()},
            {base + 5, {0, 1, 1, 1}, {0, 1, 1, 1}, 1, QStringLiteral("multiple_answer")},
            {base + 6, {1, 0, 0, 1}, {0, 1, 0, 1}, 2, QStringLiteral("multiple_answer")},
        };
        // Every question goes into the bank under the given exam, so a test that arranges several
        // exams must use a different exam number for each.
        for (const ArrangedQuestion& q : questions)
            bank->add(exam, q);
        // The arranged rows are returned so a test can work out for itself which ones count as
        // wrong.
        return questions;
    }

    // The session's exam mode is set before the window is shown. The result is whatever
    // Forms::show returns, and some tests check it against nullptr.
    platform::Form* openReview(int exam) {
        setExamMode(exam);
        return Forms::show(windows::wrongAnswers(exam));
    }

    // Finds a child by object name. A missing widget is recorded as a nonfatal failure tagged with
    // the name, and nullptr is returned.
    template <class T> static T* control(QWidget* form, const char* name) {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // A question is identified by its text in Text1, for example "Question 1003 of exam 1". The
    // tests use that text to tell questions apart and to find the ends of the list.
    static QString question(QWidget* form) {
        return control<QPlainTextEdit>(form, "Text1")->toPlainText();
    }
    static void click(QWidget* form, const char* name) {
        QTest::mouseClick(control<QPushButton>(form, name), Qt::LeftButton);
    }
    // Gives 1 or 0 for each box in the order of names, so the result lines up row by row with a
    // key or marks vector such as {0, 1, 0, 0}.
    static std::vector<int> ticks(QWidget* form, const std::array<const char*, 4>& names) {
        std::vector<int> marks;
        for (const char* name : names)
            marks.push_back(control<QCheckBox>(form, name)->isChecked() ? 1 : 0);
        return marks;
    }
    // Walks from the first question to the last with Next and returns the questions seen.
    static QStringList walk(QWidget* form) {
        // The list starts with the question shown on opening, so it covers the whole list only if
        // the review opens on the first question.
        QStringList seen{question(form)};
        // Next on the last question leaves the same text, which ends the loop. The guard of 20
        // stops the loop if Next never settles. The ids are unique, so two different questions
        // never show the same text.
        for (int guard = 0; guard < 20; ++guard) {
            click(form, "cmdNextQ");
            if (question(form) == seen.last())
                break;
            seen << question(form);
        }
        return seen;
    }

    // Kept optional because the bank can only be opened in SetUp, once workDir exists.
    std::optional<TestBank> bank;
};

TEST_F(WrongAnswersTest, ListsTheWrongAnswersWithBothSetsOfMarks) {
    // All three exams run in one fixture. Their ids differ through the base, so the rows added for
    // one exam never match another exam's texts.
    for (int exam = 1; exam <= 3; ++exam) {
        SCOPED_TRACE(exam);
        const std::vector<ArrangedQuestion> questions = arrange(exam);
        platform::Form* review = openReview(exam);
        ASSERT_NE(review, nullptr);
        EXPECT_EQ(review->windowTitle(), QStringLiteral("Exam #%1 wrong answers").arg(exam));
        // The session records which exam's wrong answers are on screen.
        EXPECT_EQ(session().WrongAnswersExam(), exam);
        const ExamNames& names = kNames.at(exam);
        // The heading above the candidate's marks has a different object name and text in exam 1
        // than in exams 2 and 3, so it is looked up through kNames.
        EXPECT_EQ(control<QLabel>(review, names.heading)->text(), names.headingText);
        EXPECT_EQ(control<QLabel>(review, names.heading)->palette().color(QPalette::WindowText),
                  QColor(255, 0, 0));
        EXPECT_EQ(control<QLabel>(review, "LblCorrect")->text(),
                  QStringLiteral("Correct Choice(s):"));
        EXPECT_EQ(control<QLabel>(review, "LblCorrect")->palette().color(QPalette::WindowText),
                  QColor(0, 128, 0));

        // Maps each wrong answer's displayed text to its row. For arrange(exam) that is ids
        // base+2, base+3, base+4 and base+6, so the map has four entries.
        std::map<QString, ArrangedQuestion> wrong;
        for (const ArrangedQuestion& q : questions) {
            if (q.marks != q.key)
                wrong[QStringLiteral("Question %1 of exam %2").arg(q.id).arg(exam)] = q;
        }
        // From the first question to the last, each wrong answer once, nothing else.
        QStringList seen{question(review)};
        // Each question reached must be a wrong one, and its key and candidate boxes must match
        // the arranged vectors. The loop ends when Next no longer changes the text; the guard of
        // 10 is above the four expected.
        for (int guard = 0; guard < 10; ++guard) {
            const QString shown = question(review);
            ASSERT_TRUE(wrong.count(shown)) << shown.toStdString();
            const ArrangedQuestion& q = wrong.at(shown);
            // The key boxes' object names really do differ in case from row to row; they must be
            // spelled exactly like this for findChild to find them.
            EXPECT_EQ(ticks(review, {"Chk1", "chk2", "ch3", "Ch4"}), q.key) << q.id;
            EXPECT_EQ(ticks(review, names.candidateBoxes), q.marks) << q.id;
            // Text2 to Text5 hold choices 1 to 4, so Text3 carries choice 2's text.
            EXPECT_EQ(control<QPlainTextEdit>(review, "Text3")->toPlainText(),
                      QStringLiteral("Choice 2 of question %1").arg(q.id));
            EXPECT_EQ(control<QPlainTextEdit>(review, "Text6")->toPlainText(),
                      QStringLiteral("Explanation of question %1").arg(q.id));
            EXPECT_EQ(control<QLineEdit>(review, "Text7")->text(),
                      QStringLiteral("Category %1").arg(q.category));
            click(review, "cmdNextQ");
            if (question(review) == shown)
                break;
            seen << question(review);
        }
        // Display order is not tested here, so both lists are sorted before they are compared. The
        // expected list already comes sorted from the std::map. A question seen twice would give
        // an extra entry, and the lists would then differ.
        seen.sort();
        QStringList expected;
        for (const auto& [text, q] : wrong)
            expected << text;
        EXPECT_EQ(seen, expected);
        // No message box may appear while the wrong answers are shown.
        EXPECT_TRUE(desktop().messages.empty());
        // The loaded windows are dropped and pending events are run, so the next exam's pass
        // starts without the previous review.
        Forms::discardAll();
        settle();
    }
}

TEST_F(WrongAnswersTest, LayoutOfTheReview) {
    arrange(1);
    platform::Form* review = openReview(1);
    // The window state is a flag set, so the test checks the maximized bit only.
    EXPECT_TRUE(review->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(review->palette().color(QPalette::Window), QColor(224, 224, 224));
    auto* heading = control<QLabel>(review, "lblAnsEspl");
    EXPECT_EQ(heading->text(), QStringLiteral("Correct Answers With Explanations"));
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(64, 0, 0));
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(control<QPushButton>(review, "Picture1")->text(), QStringLiteral("E x h i b i t"));
    EXPECT_EQ(control<QPushButton>(review, "cmdPrevQ")->text(),
              QStringLiteral("&Previous Question"));
    EXPECT_EQ(control<QPushButton>(review, "cmdNextQ")->text(), QStringLiteral("&Next Question"));
    EXPECT_EQ(control<QPushButton>(review, "cmdPrintQ")->text(), QStringLiteral("&Print Question"));
    EXPECT_EQ(control<QPushButton>(review, "cmdScoreRep")->text(), QStringLiteral("&Score Report"));
    // The question box and the four choice boxes, plus the explanation box Text6, share the same
    // read-only look with a scroll bar that always shows.
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) {
        auto* text = control<QPlainTextEdit>(review, box);
        EXPECT_TRUE(text->isReadOnly()) << box;
        EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << box;
        EXPECT_EQ(text->palette().color(QPalette::Base), QColor(Qt::white)) << box;
    }
    // The check boxes of row k stand beside choice k, key left, candidate right.
    const std::array<const char*, 4> texts = {"Text2", "Text3", "Text4", "Text5"};
    const std::array<const char*, 4> keys = {"Chk1", "chk2", "ch3", "Ch4"};
    // For each row k, the vertical centres of the key box and of the candidate box must fall
    // inside the choice box's height. The key box must lie wholly to the left of the choice and
    // the candidate box wholly to its right. Exam 1's candidate names are used because the review
    // is opened for exam 1.
    for (size_t k = 0; k < 4; ++k) {
        const QRect choice = control<QWidget>(review, texts[k])->geometry();
        const QRect key = control<QWidget>(review, keys[k])->geometry();
        const QRect mine = control<QWidget>(review, kNames.at(1).candidateBoxes[k])->geometry();
        EXPECT_TRUE(choice.contains(QPoint(choice.center().x(), key.center().y()))) << k;
        EXPECT_TRUE(choice.contains(QPoint(choice.center().x(), mine.center().y()))) << k;
        EXPECT_LT(key.right(), choice.left()) << k;
        EXPECT_GT(mine.left(), choice.right()) << k;
    }
}

TEST_F(WrongAnswersTest, NextOnTheLastAndPreviousOnTheFirstStay) {
    arrange(2);
    platform::Form* review = openReview(2);
    const QStringList order = walk(review);
    // Exam 2 has four wrong answers: 2002, 2003, 2004 and 2006.
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(question(review), order.last());
    click(review, "cmdNextQ");
    EXPECT_EQ(question(review), order.last());
    // Previous is pressed from the second-to-last question back to the first, and after each press
    // the text must match the order recorded going forward.
    for (int i = order.size() - 2; i >= 0; --i) {
        click(review, "cmdPrevQ");
        EXPECT_EQ(question(review), order[i]);
    }
    // Previous on the first question stays put; the Next after it must then reach the second
    // question, so the list was not shifted by the press at the end.
    click(review, "cmdPrevQ");
    EXPECT_EQ(question(review), order.first());
    click(review, "cmdNextQ");
    EXPECT_EQ(question(review), order[1]);
}

TEST_F(WrongAnswersTest, ExhibitButtonShownOnOpeningThenByTheRule) {
    // One wrong answer, without an exhibit: the button is still shown on opening.
    bank->add(3, {3001, {0, 0, 1, 0}, {0, 0, 0, 0}});
    bank->add(3, {3002,
                  {1, 0, 0, 0},
                  {1, 0, 0, 0},
                  0,
                  QStringLiteral("single_answer"),
                  QStringLiteral("exhibits/right.png")});
    platform::Form* review = openReview(3);
    auto* exhibit = control<QPushButton>(review, "Picture1");
    // The button shows on opening even though 3001 has no picture. The rule only applies after the
    // first move.
    EXPECT_TRUE(exhibit->isVisible());
    click(review, "Picture1"); // no picture: nothing happens
    EXPECT_TRUE(review->isVisible());
    EXPECT_FALSE(Forms::isLoaded(windows::Form2C));
    // With only one wrong answer, Next stays on 3001. The move still applies the rule and hides
    // the button.
    click(review, "cmdNextQ");
    EXPECT_EQ(question(review), QStringLiteral("Question 3001 of exam 3"));
    EXPECT_FALSE(exhibit->isVisible());
}

TEST_F(WrongAnswersTest, ExhibitOfAQuestionAndTheWayBack) {
    arrange(1);
    platform::Form* review = openReview(1);
    auto* exhibit = control<QPushButton>(review, "Picture1");
    // Of exam 1's wrong answers (1002, 1003, 1004, 1006), only 1002 has a picture. 1004's path is
    // null.
    const QString withPicture = QStringLiteral("Question 1002 of exam 1");
    // To the last question and back to 1002, the one wrong answer with a picture; after
    // every move the button shows exactly for it.
    const QStringList order = walk(review);
    ASSERT_TRUE(order.contains(withPicture));
    EXPECT_EQ(exhibit->isVisible(), order.last() == withPicture);
    // Steps back until 1002 is reached. The guard of order.size() is enough, because 1002 is
    // somewhere in the list walked.
    for (int guard = 0; guard < order.size() && question(review) != withPicture; ++guard) {
        click(review, "cmdPrevQ");
        EXPECT_EQ(exhibit->isVisible(), question(review) == withPicture);
    }
    ASSERT_EQ(question(review), QStringLiteral("Question 1002 of exam 1"));
    EXPECT_TRUE(exhibit->isVisible());

    click(review, "Picture1");
    // The click copies the question's exhibit path into the session, and the exhibit window is
    // loaded and shown in place of the review.
    EXPECT_EQ(session().ExhibitPicturePath.toString(), QStringLiteral("exhibits/q2.png"));
    ASSERT_TRUE(Forms::isLoaded(windows::Form2C));
    EXPECT_TRUE(Forms::find(windows::Form2C)->isVisible());
    EXPECT_FALSE(review->isVisible());

    // The exhibit window's Return shows the review again, on the same question.
    Forms::unload(windows::Form2C);
    Forms::show(windows::Form41);
    EXPECT_EQ(Forms::find(windows::Form41), review);
    EXPECT_EQ(question(review), QStringLiteral("Question 1002 of exam 1"));
    EXPECT_TRUE(exhibit->isVisible());
}

TEST_F(WrongAnswersTest, NoWrongAnswerOpensQuietlyWithNoQuestion) {
    // Both questions of exam 2 are answered correctly, so the review has nothing to list. 2002's
    // picture must not make the exhibit button do anything.
    bank->add(2, {2001, {0, 1, 0, 0}, {0, 1, 0, 0}});
    bank->add(2, {2002,
                  {1, 0, 1, 0},
                  {1, 0, 1, 0},
                  1,
                  QStringLiteral("multiple_answer"),
                  QStringLiteral("exhibits/q.png")});
    platform::Form* review = openReview(2);
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->isVisible());
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_TRUE(question(review).isEmpty());
    EXPECT_TRUE(control<QLineEdit>(review, "Text7")->text().isEmpty());
    // With no question, the four key boxes all stay clear.
    EXPECT_EQ(ticks(review, {"Chk1", "chk2", "ch3", "Ch4"}), (std::vector<int>{0, 0, 0, 0}));
    // Every button, including the exhibit button, is pressed with nothing to show. The window must
    // stay open and quiet, with no question, no exhibit window and no message.
    for (const char* action : {"cmdNextQ", "cmdPrevQ", "Picture1", "cmdPrevQ", "cmdNextQ"})
        click(review, action);
    EXPECT_TRUE(review->isVisible());
    EXPECT_TRUE(question(review).isEmpty());
    EXPECT_FALSE(Forms::isLoaded(windows::Form2C));
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(WrongAnswersTest, MarksChangedOnScreenAreNeverStored) {
    arrange(1);
    platform::Form* review = openReview(1);
    const QString first = question(review);
    // The candidate's fourth mark and the first key box of the first wrong answer are toggled on
    // screen.
    auto* mine = control<QCheckBox>(review, "ChkYourChoice4");
    auto* key = control<QCheckBox>(review, "Chk1");
    const bool mineBefore = mine->isChecked();
    const bool keyBefore = key->isChecked();
    // Both boxes are clicked two pixels in from their left edge, at half their height, rather than
    // at their centre.
    QTest::mouseClick(mine, Qt::LeftButton, {}, QPoint(2, mine->height() / 2));
    QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(2, key->height() / 2));
    EXPECT_NE(mine->isChecked(), mineBefore); // shown until the question is left
    // Moving off the question and back reloads it, so both boxes return to their state from before
    // the clicks.
    click(review, "cmdNextQ");
    click(review, "cmdPrevQ");
    EXPECT_EQ(question(review), first);
    EXPECT_EQ(mine->isChecked(), mineBefore);
    EXPECT_EQ(key->isChecked(), keyBefore);
    // The bank keeps the arranged marks and keys.
    EXPECT_EQ(bank->marks(1, 1003), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(bank->marks(1, 1006), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT correctanswer1 FROM IIS_Exam11 WHERE ID = 1002"))
                  .toInt(),
              1);
}

TEST_F(WrongAnswersTest, PrintQuestionSendsTheWholeWindow) {
    arrange(3);
    platform::Form* review = openReview(3);
    click(review, "cmdPrintQ");
    // One click sends one image, equal pixel for pixel to a grab of the whole review. Both images
    // are converted to RGB32 so that a difference in image format alone cannot fail the
    // comparison.
    ASSERT_EQ(desktop().printed.size(), 1U);
    EXPECT_EQ(desktop().printed[0].convertToFormat(QImage::Format_RGB32),
              review->grab().toImage().convertToFormat(QImage::Format_RGB32));

    // A refused job is reported over the review, which keeps its question.
    using Result = platform::Desktop::PrintResult;
    // The desktop is set up to refuse the next job. The refusal text must reach the user inside a
    // message that starts "Nothing was printed: ".
    desktop().printAnswer = {Result::Outcome::Refused, QStringLiteral("Office"),
                             QStringLiteral("Destination \"Office\" is not accepting jobs.")};
    const QString shown = question(review);
    click(review, "cmdPrintQ");
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(desktop().messages[0].text.startsWith(QStringLiteral("Nothing was printed: ")));
    EXPECT_TRUE(
        desktop().messages[0].text.contains(QStringLiteral("Destination \"Office\" is not")));
    EXPECT_EQ(desktop().messages[0].title, QStringLiteral("Corvanti"));
    // A refused job adds nothing to the printed list, and the review stays on the same question.
    EXPECT_EQ(desktop().printed.size(), 1U);
    EXPECT_TRUE(review->isVisible());
    EXPECT_EQ(question(review), shown);

    // With no default printer, a second message is added, and the review again keeps its question.
    desktop().printAnswer = {Result::Outcome::NoDefaultPrinter, {}, {}};
    click(review, "cmdPrintQ");
    ASSERT_EQ(desktop().messages.size(), 2U);
    EXPECT_TRUE(desktop().messages[1].text.contains(QStringLiteral("no default printer")));
    EXPECT_TRUE(review->isVisible());
    EXPECT_EQ(question(review), shown);
}

TEST_F(WrongAnswersTest, ClosingByTheFrameReturnsToTheScoreSheet) {
    arrange(2);
    // The score sheet opens on exam 2, whose review is opened from the sheet's CmdAnswers button
    // and is found as Form42.
    bank->addCategories(3);
    setExamMode(2);
    platform::Form* sheet = Forms::show(windows::Form3);
    ASSERT_NE(sheet, nullptr);
    click(sheet, "CmdAnswers");
    platform::Form* review = Forms::find(windows::Form42);
    ASSERT_NE(review, nullptr);
    // Closing from the frame only hides the review: the same object stays loaded, the score sheet
    // is visible again, and the exam mode stays 2.
    review->close();
    settle();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(review->isVisible());
    EXPECT_EQ(Forms::find(windows::Form42), review);
    EXPECT_EQ(session().ExamMode(), 2);
}

// A screen reader hears both sets of marks as check boxes, ticked or not as shown.
TEST_F(WrongAnswersTest, MarksAreAnnouncedAsCheckBoxes) {
    arrange(1);
    platform::Form* review = openReview(1);
    ASSERT_NE(review, nullptr);
    const testing_support::ChoiceKinds met = testing_support::expectChoicesAnnouncedByKind(review);
    // Eight check boxes means four key boxes and four candidate boxes. None are announced as
    // option buttons, even for the single-answer questions.
    EXPECT_EQ(met.checkBoxes, 8);
    EXPECT_EQ(met.optionButtons, 0);
}

// The explanation is followed by the question's objective, on a line of its own from the
// bank's objectives table; a question without one shows no line.
TEST_F(WrongAnswersTest, TheObjectiveFollowsTheExplanationOnALineOfItsOwn) {
    arrange(2); // 2002, 2003, 2004 and 2006 answered wrongly
    // The objective is attached to 2002 and 2006 only; 2003 and 2004 are also wrong answers but
    // have no objective.
    bank->addObjective(QStringLiteral("2.2"), 1,
                       QStringLiteral("Configure IP addressing, DHCP and DNS"), 2, {2002, 2006});
    platform::Form* review = openReview(2);
    ASSERT_NE(review, nullptr);
    auto* line = control<QLabel>(review, "lblObjective");
    ASSERT_NE(line, nullptr);
    QStringList withLine;
    QString shown;
    // The loop ends once Next leaves the text unchanged. section(' ', 1, 1) takes the id from
    // "Question 2002 of exam 2", giving "2002", to check that each explanation matches its
    // question.
    for (int guard = 0; guard < 10 && question(review) != shown; ++guard) {
        shown = question(review);
        EXPECT_EQ(control<QPlainTextEdit>(review, "Text6")->toPlainText(),
                  QStringLiteral("Explanation of question %1").arg(shown.section(' ', 1, 1)));
        if (line->isVisible()) {
            withLine << shown;
            EXPECT_EQ(line->text(),
                      QStringLiteral("Objective 2.2: Configure IP addressing, DHCP and DNS"));
        }
        click(review, "cmdNextQ");
    }
    // Only 2002 and 2006 show the line, in display order.
    EXPECT_EQ(withLine, (QStringList{QStringLiteral("Question 2002 of exam 2"),
                                     QStringLiteral("Question 2006 of exam 2")}));
}

} // namespace
