// The score sheet as the candidate meets it at the end of an exam: the marks are arranged
// in the bank, ExamMode names the exam, and the sheet is shown.
#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestBank.h"

#include "platform/Forms.h"
#include "results/Form3.h"
#include "results/Scoring.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::arrangedExam;
using testing_support::ArrangedQuestion;
using testing_support::makeBank;
using testing_support::TestBank;
namespace Forms = platform::Forms;

namespace {

// Fixture for the score sheet: each test starts from a fresh bank built in the work directory,
// then adds categories and exam marks to it. Tests end an exam through showSheet and read the
// sheet's children by object name through control, text and gridRow.
class ScoreSheetTest : public testing_support::GuiTest {
protected:
    // The base setup runs first. The bank is then made with makeBank in workDir() and opened, so
    // each test begins with a bank holding no categories or exams until it adds them.
    void SetUp() override {
        GuiTest::SetUp();
        bank.emplace(TestBank::open(makeBank(workDir())));
    }

    // Ends exam `exam` as the exam window would: ExamMode set, the sheet shown.
    results::Form3* showSheet(int exam, const QString& candidate = QStringLiteral("Ada Lovelace")) {
        // The session is filled before showAs because the sheet reads ExamMode, the name and the
        // counts as it is shown. QuestionNumber is set to a nonzero 12 so a test can tell whether
        // Exit reset it or left it alone.
        setExamMode(exam);
        session().CandidateName = candidate;
        session().QuestionNumber = 12;
        // showAs loads the form under the windows::Form3 id and returns it as a results::Form3,
        // ready for the tests to inspect.
        return Forms::showAs<results::Form3>(windows::Form3);
    }

    // Finds a child of type T (QLabel unless stated) by its object name. A missing child is
    // recorded as a non-fatal failure that carries the name, and the null pointer is still
    // returned to the caller.
    template <class T = QLabel> static T* control(QWidget* form, const char* name) {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Shortcut for the text of a QLabel child, looked up through control.
    static QString text(QWidget* form, const char* name) { return control(form, name)->text(); }

    // Returns one string per column, using an empty string where a cell has no item. Every row
    // therefore has exactly columnCount() entries and can be compared whole against an expected
    // list.
    static QStringList gridRow(QTableWidget* grid, int row) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return cells;
    }

    // The colour the candidate sees in the middle of a widget.
    static QColor shownColour(QWidget* widget, QPoint at = {}) {
        // grab() renders the widget, so the result is the colour actually painted, not just what
        // the palette asks for. With the default point (0,0), isNull() is true and the sample
        // moves to x 4 at mid-height; a 30-pixel-high label is read at (4,15). Because of this,
        // the exact point (0,0) can never be requested.
        const QImage image = widget->grab().toImage();
        if (at.isNull())
            at = QPoint(4, image.height() / 2);
        return image.pixelColor(at);
    }

    // Held in an optional so a test can drop the bank and open a fresh one in the same work
    // directory, as the loop in ScoreAndVerdictForKnownMarks does for each ending.
    std::optional<TestBank> bank;
};

// One expected ending: the exam number, how many of its questions are answered wrong, the score
// and verdict texts shown, and the verdict's background colour.
struct Ending {
    int exam;
    int wrong;
    QString score;
    QString verdict;
    QColor colour;
};

TEST_F(ScoreSheetTest, ScoreAndVerdictForKnownMarks) {
    // With 71 questions, 17 wrong gives 1000 × 54 / 71 = 760 (passes 750) and 18 wrong gives 53000
    // / 71 = 746 (fails). 0 wrong gives the full 1000 and 71 wrong gives 0. Exams 1, 2 and 3 are
    // all used, so the score is shown to depend on ExamMode.
    const Ending endings[] = {
        {1, 0, QStringLiteral("1000/1000"), QStringLiteral("Congratulations!"), {128, 255, 128}},
        {2, 17, QStringLiteral("760/1000"), QStringLiteral("Congratulations!"), {128, 255, 128}},
        {3,
         18,
         QStringLiteral("746/1000"),
         QStringLiteral("Sorry, please try again!"),
         {255, 192, 192}},
        {1,
         71,
         QStringLiteral("0/1000"),
         QStringLiteral("Sorry, please try again!"),
         {255, 192, 192}},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.wrong);
        // The previous bank is released before a new one is made in the same directory, so no
        // ending sees marks or category rows left by the one before.
        bank.reset();
        bank.emplace(TestBank::open(makeBank(workDir())));
        bank->addCategories(1);
        // The current exam gets `wrong` questions marked wrong. The other exam gets 40 wrong; if
        // its marks counted, the score would not match the expected text.
        bank->add(ending.exam, arrangedExam(ending.exam, ending.wrong));
        // Another exam's marks must not count.
        const int otherExam = ending.exam == 1 ? 2 : 1;
        bank->add(otherExam, arrangedExam(otherExam, 40));
        // Both values are zeroed so the checks below prove that showing the sheet sets them, to 71
        // and 750, rather than finding them already set.
        session().PassScore = 0;
        session().ExamQuestionCount = 0;

        results::Form3* sheet = showSheet(ending.exam);
        ASSERT_NE(sheet, nullptr);
        // A normal ending raises no message box.
        EXPECT_TRUE(desktop().messages.empty());
        EXPECT_EQ(session().ExamQuestionCount, 71);
        EXPECT_EQ(session().PassScore, 750);
        EXPECT_EQ(text(sheet, "lblScoreObtained"), ending.score);
        EXPECT_EQ(text(sheet, "lblPassScore"), QStringLiteral("750/1000"));
        EXPECT_EQ(text(sheet, "lblExamTitle"), QStringLiteral("Velcora(r)Kortane+ practice Exam"));
        QLabel* verdict = control(sheet, "Label1");
        EXPECT_EQ(verdict->text(), ending.verdict);
        // The palette entry alone would not prove the fill is painted; the rendered pixel checks
        // that the label really shows that background.
        EXPECT_EQ(verdict->palette().color(QPalette::Window), ending.colour);
        EXPECT_EQ(shownColour(verdict), ending.colour);
        // Every form is discarded and pending events are settled, so the next round's showSheet
        // builds a new sheet instead of finding this one.
        Forms::discardAll();
        settle();
    }
}

// The sheet stamps the moment it is shown. The name is a nonempty custom one so it is not mistaken
// for the default.
TEST_F(ScoreSheetTest, NameDateAndTimeOfTheEnd) {
    bank->addCategories(1);
    bank->add(1, arrangedExam(1, 3));
    // The show is bracketed by two clock readings so the expected time text can be fixed despite
    // crossing a second boundary.
    const QTime before = QTime::currentTime();
    results::Form3* sheet = showSheet(1, QStringLiteral("Grace Hopper"));
    const QTime after = QTime::currentTime();
    const QLocale locale = QLocale::system();
    EXPECT_EQ(text(sheet, "lblCandName"), QStringLiteral("Grace Hopper"));
    EXPECT_EQ(text(sheet, "lblExamDate"),
              locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    QStringList possibleTimes;
    // Starts at `before` truncated to the whole second and steps one second up to `after`. For
    // example, 10:00:00.900 to 10:00:01.100 allows both the 10:00:00 and the 10:00:01 texts.
    for (QTime t = before.addMSecs(-before.msec()); t <= after; t = t.addSecs(1))
        possibleTimes << scoring::timeText(t, locale);
    EXPECT_TRUE(possibleTimes.contains(text(sheet, "lblExamTime")))
        << text(sheet, "lblExamTime").toStdString();
    // Guards against the case where both the label and every candidate text came out empty.
    EXPECT_FALSE(text(sheet, "lblExamTime").isEmpty());
}

// An empty name, as left when the name prompt is cancelled, shows an empty label. Scoring is not
// affected: 0 wrong still gives the full score.
TEST_F(ScoreSheetTest, CancelledNameShowsEmpty) {
    bank->addCategories(1);
    bank->add(1, arrangedExam(1, 0));
    results::Form3* sheet = showSheet(1, QString());
    EXPECT_TRUE(text(sheet, "lblCandName").isEmpty());
    EXPECT_EQ(text(sheet, "lblScoreObtained"), QStringLiteral("1000/1000"));
}

// Categories: 0 has 3 questions with 2 right, 1 has 4 all right, 2 has 2 none right, 3 has
// no question, 4 holds the other 62 with 14 wrong. 17 wrong in all: 760.
int arrangedCategory(int index) {
    // Maps a question index to its category for arrangedExam. Indexes 0–2 go to category 0, 3–6 to
    // 1, 7–8 to 2, and 9–70 fall through to 4, so category 3 is never returned.
    if (index < 3)
        return 0;
    if (index < 7)
        return 1;
    if (index < 9)
        return 2;
    return 4;
}

// Five categories are created, so category 3 exists with no questions. The exam is first stored
// with every answer right.
void arrangeCategories(TestBank& bank, int exam) {
    bank.addCategories(5);
    // Every question is generated right (0 wrong), and the wrong ones are chosen explicitly below.
    // The fixed indexes then land in known categories.
    const std::vector<ArrangedQuestion> questions = arrangedExam(exam, 0, arrangedCategory);
    bank.add(exam, questions);
    // Wrong: one of category 0, both of category 2, the first 14 of category 4 (which
    // include a multiple-answer question marked on one of its two choices).
    std::vector<int> wrongIndexes = {0, 7, 8};
    // Indexes 9 to 22 are 14 questions, the first of category 4. Together with 0, 7 and 8 this
    // makes 17 wrong, so the score is 760.
    for (int i = 9; i < 23; ++i)
        wrongIndexes.push_back(i);
    for (int i : wrongIndexes) {
        const ArrangedQuestion& q = questions[static_cast<size_t>(i)];
        // Each chosen question's marks are overwritten with wrong marks derived from its own key,
        // found through the question's id.
        bank.setMarks(exam, q.id, testing_support::wrongMarks(q.key));
    }
}

// Checks the per-category rows written to cat_scores and the two grids built from them, with exam
// 2 arranged by arrangeCategories.
TEST_F(ScoreSheetTest, CategoryBreakdownInTheBankAndTheGrids) {
    arrangeCategories(*bank, 2);
    // Rows left by an earlier scoring are cleared first.
    bank->exec(QStringLiteral(
        "INSERT INTO cat_scores (Cat_total, Cat_correct, cat_scores) VALUES ('9', '9', '100')"));
    // The sheet is shown only after the stale row was inserted, so clearing old rows must happen
    // during this scoring.
    results::Form3* sheet = showSheet(2);
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_EQ(text(sheet, "lblScoreObtained"), QStringLiteral("760/1000"));

    // Each row is total, correct and whole-number percent for categories 0–4. 2 of 3 truncates to
    // 66, not 67, and 48 of 62 is 77.4, so 77. The empty category 3 gives 0, 0, 0 rather than a
    // division by zero.
    const std::vector<QStringList> expected = {
        {"3", "2", "66"}, {"4", "4", "100"}, {"2", "0", "0"}, {"0", "0", "0"}, {"62", "48", "77"}};
    // Exactly these five rows means the stale ('9','9','100') row was removed before the new ones
    // were written.
    EXPECT_EQ(bank->categoryScores(), expected);

    // Label slots are suffixed "(0)" to "(4)" and carry the same three values as each bank row.
    // The percentage labels hold their value but are not shown.
    for (size_t i = 0; i < expected.size(); ++i) {
        const QString slot = QStringLiteral("(%1)").arg(i);
        EXPECT_EQ(sheet->findChild<QLabel*>("Lbl_sc_totals" + slot)->text(), expected[i][0]);
        EXPECT_EQ(sheet->findChild<QLabel*>("Lbl_score_correct" + slot)->text(), expected[i][1]);
        EXPECT_EQ(sheet->findChild<QLabel*>("Lbl_score" + slot)->text(), expected[i][2]);
        EXPECT_FALSE(sheet->findChild<QLabel*>("Lbl_score" + slot)->isVisible());
    }
    // Only five categories exist, so the sixth slot is left empty.
    EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("Lbl_score(5)"))->text().isEmpty());

    // DBGrid1 lists the category number and name, and DBGrid2 the correct count and percentage.
    // Each has one row per category.
    auto* left = control<QTableWidget>(sheet, "DBGrid1");
    auto* right = control<QTableWidget>(sheet, "DBGrid2");
    ASSERT_EQ(left->rowCount(), 5);
    ASSERT_EQ(right->rowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Categories are numbered from 1 on screen, while their names count from 0.
        EXPECT_EQ(gridRow(left, i),
                  (QStringList{QString::number(i + 1), QStringLiteral("Category %1").arg(i)}));
        // The correct count sits practically hidden beside the percentage.
        EXPECT_EQ(gridRow(right, i), (QStringList{expected[static_cast<size_t>(i)][1],
                                                  expected[static_cast<size_t>(i)][2]}));
        // Row i of both grids stands at the same height.
        EXPECT_EQ(left->visualItemRect(left->item(i, 0)).top(),
                  right->visualItemRect(right->item(i, 0)).top());
    }
}

// Fixed appearance of the sheet: title, maximised window, grey background, caption texts, red
// value labels, boxed bold verdict, button captions and grid geometry.
TEST_F(ScoreSheetTest, LayoutOfTheSheet) {
    arrangeCategories(*bank, 1);
    results::Form3* sheet = showSheet(1);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Score Sheet"));
    EXPECT_TRUE(sheet->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(sheet->palette().color(QPalette::Window), QColor(224, 224, 224));
    EXPECT_EQ(text(sheet, "Label4"), QStringLiteral("Name"));
    EXPECT_EQ(text(sheet, "lblDate"), QStringLiteral("Date"));
    EXPECT_EQ(text(sheet, "lblPassingScore"), QStringLiteral("Pass Score:"));
    EXPECT_EQ(text(sheet, "lblYourScore"), QStringLiteral("Your Score:"));
    EXPECT_EQ(text(sheet, "Label2"), QStringLiteral("S e c t i o n w i s e  S c o r i n g"));
    EXPECT_EQ(text(sheet, "Label3"), QStringLiteral("% Correct"));
    for (const char* value : {"lblPassScore", "lblScoreObtained"})
        EXPECT_EQ(control(sheet, value)->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    QLabel* verdict = control(sheet, "Label1");
    EXPECT_TRUE(verdict->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(verdict->frameShape(), QFrame::Box);
    EXPECT_TRUE(verdict->font().bold());

    // The & marks each button's Alt access key. Exit's caption keeps its trailing space.
    EXPECT_EQ(control<QPushButton>(sheet, "cmdPrint")->text(), QStringLiteral("&Print"));
    EXPECT_EQ(control<QPushButton>(sheet, "CmdAnswers")->text(),
              QStringLiteral("&View Wrong Answers"));
    EXPECT_EQ(control<QPushButton>(sheet, "CmdExit")->text(), QStringLiteral("&Exit "));

    auto* left = control<QTableWidget>(sheet, "DBGrid1");
    auto* right = control<QTableWidget>(sheet, "DBGrid2");
    // Neither grid shows column headers or row headers.
    for (QTableWidget* grid : {left, right}) {
        EXPECT_FALSE(grid->horizontalHeader()->isVisible());
        EXPECT_FALSE(grid->verticalHeader()->isVisible()); // no record selectors
    }
    // At 15 twips per pixel, 495 twips give 33 pixels. In the same way 6000 gives 400, 75 gives 5
    // and 1005 gives 67.
    EXPECT_EQ(left->columnWidth(0), 33);  // 495 twips
    EXPECT_EQ(left->columnWidth(1), 400); // 6000 twips
    // Only an upper bound is checked, so a column narrower than 5 pixels also passes.
    EXPECT_LE(right->columnWidth(0), 5);  // 75 twips: practically hidden
    EXPECT_EQ(right->columnWidth(1), 67); // 1005 twips
    // DBGrid2 never shows its own vertical scroll bar.
    EXPECT_EQ(right->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Side by side, same top and height, left grid under the section heading.
    EXPECT_EQ(left->geometry().top(), right->geometry().top());
    // Equal tops and heights keep matching rows of the two grids level, as checked row by row in
    // the breakdown test.
    EXPECT_EQ(left->height(), right->height());
    // The left grid ends before the right one begins, so they do not overlap.
    EXPECT_LT(left->geometry().right(), right->geometry().left());
    // The section heading sits above the left grid.
    EXPECT_LT(control(sheet, "Label2")->geometry().bottom(), left->geometry().top());
    // The grids are for reading only.
    EXPECT_FALSE(left->item(0, 1)->flags() & Qt::ItemIsEditable);
}

// Eleven categories, with questions spread by i % 11, exceed the ten label places. The 17 wrong
// answers still score 760, so only the breakdown is refused.
TEST_F(ScoreSheetTest, CategoriesBeyondTheTenPlacesAreReported) {
    bank->addCategories(11);
    bank->add(1, arrangedExam(1, 17, [](int i) { return i % 11; }));
    results::Form3* sheet = showSheet(1);
    // One message names the count of 11; the verdict text still shows the pass.
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("11 categories")));
    EXPECT_EQ(desktop().messages[0].title, QStringLiteral("Corvanti"));
    // The score and verdict stand; no partial breakdown is stored or shown.
    EXPECT_EQ(text(sheet, "lblScoreObtained"), QStringLiteral("760/1000"));
    EXPECT_EQ(text(sheet, "Label1"), QStringLiteral("Congratulations!"));
    // Neither a partial set of rows in the bank nor any row in DBGrid2 appears.
    EXPECT_TRUE(bank->categoryScores().empty());
    EXPECT_EQ(control<QTableWidget>(sheet, "DBGrid2")->rowCount(), 0);
}

// No categories are added at all. 18 wrong still gives 746, a message reports the empty list, and
// the sheet stays up.
TEST_F(ScoreSheetTest, EmptyCategoryListIsReported) {
    bank->add(3, arrangedExam(3, 18));
    results::Form3* sheet = showSheet(3);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("no categories")));
    EXPECT_EQ(text(sheet, "lblScoreObtained"), QStringLiteral("746/1000"));
    EXPECT_TRUE(bank->categoryScores().empty());
    EXPECT_TRUE(sheet->isVisible());
}

// Spreading the 71 questions by i % 10 gives category 0 questions 0, 10 … 70 (8 of them) and each
// other category 7, so 8 + 9 × 7 = 71.
TEST_F(ScoreSheetTest, TenCategoriesUseEveryPlace) {
    bank->addCategories(10);
    // The 10 wrong answers are questions 0 to 9, one per category.
    bank->add(2, arrangedExam(2, 10, [](int i) { return i % 10; }));
    results::Form3* sheet = showSheet(2);
    EXPECT_TRUE(desktop().messages.empty());
    const std::vector<QStringList> rows = bank->categoryScores();
    ASSERT_EQ(rows.size(), 10U);
    // Questions 0..9 (one per category) are the wrong ones; 71 = 8 × 7 + 1 × 8 ... per slot.
    int total = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int questions = rows[i][0].toInt();
        EXPECT_EQ(questions, i == 0 ? 8 : 7) << i;
        EXPECT_EQ(rows[i][1].toInt(), questions - 1) << i;
        // Each category has exactly one wrong, so its percentage must match
        // percentCorrect(questions − 1, questions).
        EXPECT_EQ(rows[i][2].toInt(), scoring::percentCorrect(questions - 1, questions)) << i;
        total += questions;
    }
    EXPECT_EQ(total, 71);
    // Category 9 has 6 of 7 right: 85.7 truncates to 85, shown in the last label place.
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("Lbl_score(9)"))->text(),
              QStringLiteral("85"));
}

// ExamMode 0 means no exam to score. A message is raised and the one existing cat_scores row
// survives, so nothing was cleared.
TEST_F(ScoreSheetTest, NoExamActiveIsReportedAndNothingIsTouched) {
    bank->addCategories(1);
    bank->add(1, arrangedExam(1, 5));
    bank->exec(QStringLiteral(
        "INSERT INTO cat_scores (Cat_total, Cat_correct, cat_scores) VALUES ('1', '1', '100')"));
    results::Form3* sheet = showSheet(0);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(bank->categoryScores().size(), 1U);
    // View Wrong Answers has no review to open and keeps the sheet on screen.
    QTest::mouseClick(control<QPushButton>(sheet, "CmdAnswers"), Qt::LeftButton);
    EXPECT_TRUE(sheet->isVisible());
}

// Deleting the bank file makes scoring fail with a "not found" message. The sheet is still shown,
// with an empty score.
TEST_F(ScoreSheetTest, MissingBankIsReportedAndExitStillLeads) {
    QFile::remove(schema::kBankFileName);
    results::Form3* sheet = showSheet(1);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("not found")));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(text(sheet, "lblScoreObtained").isEmpty());

    // Exit cannot clear the marks either: the candidate may stay (Yes) or go on (No).
    desktop().messageAnswers = {platform::Desktop::Button::Yes};
    // Exit tries to clear the marks, fails, and asks Yes/No. The scripted Yes keeps the sheet open
    // with ExamMode still 1.
    QTest::mouseClick(control<QPushButton>(sheet, "CmdExit"), Qt::LeftButton);
    ASSERT_EQ(desktop().messages.size(), 2U);
    EXPECT_EQ(desktop().messages[1].buttons, platform::Desktop::Buttons::YesNo);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(session().ExamMode(), 1);

    // The scripted No lets the candidate leave anyway: ExamMode returns to 0, the sheet unloads
    // and the main window Form1 is shown.
    desktop().messageAnswers = {platform::Desktop::Button::No};
    QTest::mouseClick(control<QPushButton>(sheet, "CmdExit"), Qt::LeftButton);
    settle();
    EXPECT_EQ(session().ExamMode(), 0);
    EXPECT_FALSE(Forms::isLoaded(windows::Form3));
    ASSERT_NE(Forms::find(windows::Form1), nullptr);
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
}

// Writing is blocked at the very start of scoring, when old category rows are cleared. The marks
// of question 1001 (question 1 of exam 1) must come through unchanged.
TEST_F(ScoreSheetTest, BankThatCannotBeWrittenAtCreationKeepsTheMarks) {
    bank->addCategories(2);
    bank->add(1, arrangedExam(1, 4));
    // The trigger aborts every delete from cat_scores with the write-protected error, which then
    // reaches the message text.
    bank->exec(QStringLiteral("CREATE TRIGGER no_clear BEFORE DELETE ON cat_scores "
                              "BEGIN SELECT RAISE(ABORT, 'disk is write-protected'); END"));
    // A row is inserted so the clearing has a row to delete. SQLite triggers fire per row, and an
    // empty table would never raise.
    bank->exec(QStringLiteral(
        "INSERT INTO cat_scores (Cat_total, Cat_correct, cat_scores) VALUES ('1', '1', '100')"));
    const std::vector<int> before = bank->marks(1, 1001);
    results::Form3* sheet = showSheet(1);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("write-protected")));
    EXPECT_EQ(desktop().messages[0].title, QStringLiteral("Corvanti"));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(bank->marks(1, 1001), before);
    // The single stale row remains, so no new rows were written after the clear failed.
    EXPECT_EQ(bank->categoryScores().size(), 1U);
}

// A sheet that could not score the attempt at all (here the bank lacks the exam's answer
// key) never clears its marks: Exit says why and keeps them, whether the candidate stays
// or leaves.
TEST_F(ScoreSheetTest, AnAttemptNeverScoredKeepsItsMarksThroughExit) {
    // Marks are arranged normally for exam 1, and then the answer key table is taken out of reach
    // by renaming.
    bank->addCategories(2);
    bank->add(1, arrangedExam(1, 4));
    // Scoring cannot find IIS_Exam11, so the score stays blank and a message is raised.
    bank->exec(QStringLiteral("ALTER TABLE IIS_Exam11 RENAME TO IIS_Exam11_away"));
    const std::vector<int> before = bank->marks(1, 1001);
    // The later equality checks are only meaningful if question 1001 has marks to lose.
    ASSERT_FALSE(before.empty());
    results::Form3* sheet = showSheet(1);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(text(sheet, "lblScoreObtained").isEmpty());

    // No answer is scripted, so the Yes/No question takes the default that keeps the sheet. Its
    // text must name the exam and the missing table.
    QTest::mouseClick(control<QPushButton>(sheet, "CmdExit"), Qt::LeftButton); // default: stay
    ASSERT_EQ(desktop().messages.size(), 2U);
    const platform::Desktop::Message& reason = desktop().messages[1];
    EXPECT_EQ(reason.buttons, platform::Desktop::Buttons::YesNo);
    EXPECT_EQ(reason.title, QStringLiteral("Corvanti"));
    EXPECT_TRUE(reason.text.contains(QStringLiteral("practice exam #1")));
    // The table name is matched without regard to case, since the error text may spell it
    // differently.
    EXPECT_TRUE(reason.text.contains(QStringLiteral("IIS_Exam11"), Qt::CaseInsensitive))
        << reason.text.toStdString();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(bank->marks(1, 1001), before);

    // Choosing No leaves the sheet and resets ExamMode, but the unscored marks are still kept.
    desktop().messageAnswers = {platform::Desktop::Button::No};
    QTest::mouseClick(control<QPushButton>(sheet, "CmdExit"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(Forms::isLoaded(windows::Form3));
    ASSERT_NE(Forms::find(windows::Form1), nullptr);
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
    EXPECT_EQ(session().ExamMode(), 0);
    EXPECT_EQ(bank->marks(1, 1001), before);
}

// Once the bank can be read again, Exit first shows the score it owes; the candidate
// leaves with the next Exit.
TEST_F(ScoreSheetTest, ExitShowsTheScoreOnceTheBankCanBeReadAgain) {
    // 17 wrong gives 760 once scoring can run. The key table is renamed away for the first show
    // and renamed back before Exit.
    bank->addCategories(2);
    bank->add(1, arrangedExam(1, 17));
    bank->exec(QStringLiteral("ALTER TABLE IIS_Exam11 RENAME TO IIS_Exam11_away"));
    const std::vector<int> before = bank->marks(1, 1001);
    results::Form3* sheet = showSheet(1);
    ASSERT_EQ(desktop().messages.size(), 1U);

    bank->exec(QStringLiteral("ALTER TABLE IIS_Exam11_away RENAME TO IIS_Exam11"));
    // The first Exit scores instead of leaving: no new message, the sheet stays, and the score,
    // verdict and rows appear.
    QTest::mouseClick(control<QPushButton>(sheet, "CmdExit"), Qt::LeftButton);
    EXPECT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(text(sheet, "lblScoreObtained"), QStringLiteral("760/1000"));
    EXPECT_EQ(text(sheet, "Label1"), QStringLiteral("Congratulations!"));
    // All 71 questions are in category 0 with 54 right, and 5400 / 71 truncates to 76. Category 1
    // is empty.
    EXPECT_EQ(bank->categoryScores(),
              (std::vector<QStringList>{{"71", "54", "76"}, {"0", "0", "0"}}));
    // Showing the owed score does not yet touch the marks.
    EXPECT_EQ(bank->marks(1, 1001), before);

    // The second Exit now leaves and resets question 1001's four marks to zero.
    QTest::mouseClick(control<QPushButton>(sheet, "CmdExit"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(Forms::isLoaded(windows::Form3));
    EXPECT_EQ(bank->marks(1, 1001), (std::vector<int>{0, 0, 0, 0}));
}

// Scoring succeeds, but the reset on Exit is blocked by a trigger on updates to IIS_Exam2. The
// marks, the sheet, ExamMode 2 and QuestionNumber 12 must all survive.
TEST_F(ScoreSheetTest, FailedResetKeepsTheMarksAndTheSheet) {
    bank->addCategories(1);
    bank->add(2, arrangedExam(2, 5));
    results::Form3* sheet = showSheet(2);
    ASSERT_TRUE(desktop().messages.empty());
    // Every UPDATE of IIS_Exam2 aborts with the write-protected error.
    bank->exec(QStringLiteral("CREATE TRIGGER no_reset BEFORE UPDATE ON IIS_Exam2 "
                              "BEGIN SELECT RAISE(ABORT, 'disk is write-protected'); END"));
    const std::vector<int> before = bank->marks(2, 2001);
    // No answer is scripted, so the default keeps the sheet. The message names exam 2 and the
    // error.
    QTest::mouseClick(control<QPushButton>(sheet, "CmdExit"), Qt::LeftButton); // default: stay
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("practice exam #2")));
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("write-protected")));
    EXPECT_EQ(bank->marks(2, 2001), before);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(session().ExamMode(), 2);
    // 12 is the value showSheet set, so QuestionNumber was not reset before the marks were.
    EXPECT_EQ(session().QuestionNumber, 12);

    // Once the bank can be written again, Exit goes through.
    bank->exec(QStringLiteral("DROP TRIGGER no_reset"));
    // With the trigger dropped, Exit completes, ExamMode returns to 0 and question 2001's marks
    // become zeros.
    QTest::mouseClick(control<QPushButton>(sheet, "CmdExit"), Qt::LeftButton);
    settle();
    EXPECT_EQ(session().ExamMode(), 0);
    EXPECT_EQ(bank->marks(2, 2001), (std::vector<int>{0, 0, 0, 0}));
}

} // namespace
