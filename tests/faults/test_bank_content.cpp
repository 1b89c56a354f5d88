// Awkward content in a sound question bank: null texts, texts of a megabyte, and text
// outside ASCII in every column. Every window shows it soundly (empty, shortened, or
// exactly as stored), the candidate's marks are stored as always, and the texts in the
// bank are never changed.
#include "FaultTest.h"

#include "exam/Form2C.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

using namespace fault_test;
using testing_support::TestBank;

namespace {

// The progress history keeps every attempt that reaches the score sheet: working state of
// the program, as cat_scores is.
const QStringList kProgressHistory = {QStringLiteral("progress_attempts"),
                                      QStringLiteral("progress_categories"),
                                      QStringLiteral("progress_answers")};

// The most a bound control shows of one text, as many as a line box holds.
constexpr int kLongestShownText = 32767;

// Looks the box up as a line box, then as a plain text box, then as a label, and returns the text
// of the first kind found. A box of none of these kinds records a test failure and yields an empty
// string, so an empty result alone does not prove that the box exists.
QString textOf(platform::FormId window, const char* box) {
    if (auto* line = control<QLineEdit>(window, box))
        return line->text();
    if (auto* text = control<QPlainTextEdit>(window, box))
        return text->toPlainText();
    if (auto* label = control<QLabel>(window, box))
        return label->text();
    ADD_FAILURE() << window << " has no text box " << box;
    return {};
}

// Adds to the shared fault test a way to reach a given question, because the exam draws its
// questions in an order the test cannot fix in advance.
class BankContentTest : public FaultTest {
protected:
    // Steps with Next until the exam window shows the question.
    bool goToQuestion(int id) {
        // Presses Next at most 72 times (steps 0 through 71) and stops as soon as the ID shows,
        // leaving the window on that question. An ID that is never shown ends the search with
        // false instead of looping.
        for (int step = 0; step <= 71 && shownId() != id; ++step)
            press(windows::Form211, "CmdNextQ");
        return shownId() == id;
    }
};

// ---------------------------------------------------------------------------------------
// Null texts: empty boxes, check boxes for the absent type, no exhibit, no message.

TEST_F(BankContentTest, NullTextsShowAsEmptyBoxesAndMarksAreStoredAsAlways) {
    // The full bank is written first and then altered, so every table and row the program expects
    // exists and only the chosen columns differ.
    writeFullBank();
    alterBank([](TestBank& bank) {
        // Both question tables get the same nulls, so a window meets null texts whichever of the
        // two it reads.
        for (const char* table : {"IIS_Exam1", "IIS_Exam11"}) {
            bank.exec(QStringLiteral("UPDATE %1 SET question = NULL, answer1 = NULL, "
                                     "answer2 = NULL, answer3 = NULL, answer4 = NULL, "
                                     "explanation = NULL, question_type = NULL, diagram1 = NULL")
                          .arg(QString::fromLatin1(table)));
        }
        // Category descriptions are nulled on the question rows, which the answer sheet shows, and
        // in cat, which the score sheet's grid shows.
        bank.exec(QStringLiteral("UPDATE IIS_Exam1 SET cat_desc = NULL"));
        bank.exec(QStringLiteral("UPDATE cat SET cat_desc = NULL"));
        // Even number_of_questions is nulled, so the splash window must cope with a missing count
        // as well as missing texts.
        bank.exec(QStringLiteral("UPDATE [Test Information] SET test_name = NULL, author_name = "
                                 "NULL, copyright_date = NULL, test_description = NULL, "
                                 "test_disclaimer = NULL, number_of_questions = NULL"));
    });
    startProgram();

    chooseExam(1);
    // One box per column of [Test Information] nulled above, in the order test_name through
    // number_of_questions.
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"})
        EXPECT_TRUE(textOf(windows::frmSplash, box).isEmpty()) << box;
    press(windows::frmSplash, "Command1");
    press(windows::Dialog, "OKButton");
    ASSERT_TRUE(visible(windows::Form211));
    const int first = shownId();
    // The ID column is not nulled, so the window still shows a real ID of exam 1; those IDs lie
    // above 100000.
    EXPECT_GT(first, 100000);
    for (const char* box : {"text2(0)", "text2(1)", "text2(2)", "text2(4)", "text2(5)"})
        EXPECT_TRUE(textOf(windows::Form211, box).isEmpty()) << box;
    // A null question_type is answered with check boxes rather than option buttons, as any type
    // other than "single_answer" is. With diagram1 null, no exhibit picture shows.
    EXPECT_TRUE(control<QCheckBox>(windows::Form211, "Check1")->isVisible());
    EXPECT_FALSE(control<QRadioButton>(windows::Form211, "Option1")->isVisible());
    EXPECT_FALSE(control<QWidget>(windows::Form211, "Picture1")->isVisible());

    // Marking choice 1 and then pressing Next is what stores the mark. The bank is opened afresh
    // to read back exactly 1,0,0,0 for the first question.
    ASSERT_TRUE(markChoice(1));
    press(windows::Form211, "CmdNextQ");
    EXPECT_EQ(TestBank::open(bankPath()).marks(1, first), (std::vector<int>{1, 0, 0, 0}));

    // After Next the exam window is on the second question, so the answer window opened here shows
    // that question's null question text and explanation.
    press(windows::Form211, "Command1"); // show the answer of the second question
    ASSERT_TRUE(visible(windows::Form5));
    EXPECT_TRUE(textOf(windows::Form5, "Text3").isEmpty());
    EXPECT_TRUE(textOf(windows::Form5, "text2(0)").isEmpty());
    press(windows::Form5, "cmdEnd");
    ASSERT_TRUE(visible(windows::Form211));

    press(windows::Form211, "cmdEndExam");
    ASSERT_TRUE(visible(windows::Form3));
    // The score sheet must still show a score, although every text it could describe is null.
    EXPECT_FALSE(textOf(windows::Form3, "lblScoreObtained").isEmpty());
    press(windows::Form3, "CmdAnswers");
    ASSERT_TRUE(visible(windows::Form41));
    EXPECT_TRUE(textOf(windows::Form41, "Text7").isEmpty());
    EXPECT_TRUE(textOf(windows::Form41, "Text1").isEmpty());
    // Paging the answer sheet over null texts must raise no message; the check on messages at the
    // end would catch one.
    press(windows::Form41, "cmdNextQ");
    press(windows::Form41, "cmdScoreRep");
    press(windows::Form3, "CmdExit");
    ASSERT_TRUE(visible(windows::Form1));

    chooseReview(1);
    ASSERT_TRUE(visible(windows::Form11));
    // The review's ID box is filled while the question and explanation boxes stay empty.
    EXPECT_FALSE(textOf(windows::Form11, "Text1").isEmpty());
    EXPECT_TRUE(textOf(windows::Form11, "text2(0)").isEmpty());
    EXPECT_TRUE(textOf(windows::Form11, "Text3").isEmpty());
    // With no exhibit, pressing the picture must not even load the exhibit window.
    press(windows::Form11, "Picture1"); // no exhibit: nothing happens
    EXPECT_FALSE(Forms::isLoaded(windows::Form2C));
    press(windows::Form11, "cmdEnd");

    // Any message shown during the whole run fails here, and the full log tells which step raised
    // it.
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    expectProgramRunning();
}

// ---------------------------------------------------------------------------------------
// Megabyte texts: shown shortened to what a text box holds, so the windows stay usable;
// stored whole.

constexpr int kMegabyte = 1024 * 1024;
// 100001 is the lowest ID of exam 1, so the review later opens on the unbroken question and its
// Next leads to the wordy one.
constexpr int kUnbrokenQuestion = 100001; // one word of a million letters
constexpr int kWordyQuestion = 100002;    // a million letters in words

void fillWithMegabytes(TestBank& bank) {
    // Returns an SQL expression rather than a literal, so SQLite builds the megabyte itself. For
    // the unbroken text, printf with '%.*c' repeats 'x' kMegabyte times. For the wordy text it
    // repeats 'x' kMegabyte / 5 = 209715 times, and replace turns each 'x' into "word ", giving
    // 1048575 characters.
    const auto megabyte = [](int id) {
        return id == kUnbrokenQuestion
                   ? QStringLiteral("printf('%.*c', %1, 'x')").arg(kMegabyte)
                   : QStringLiteral("replace(printf('%.*c', %1, 'x'), 'x', 'word ')")
                         .arg(kMegabyte / 5);
    };
    // Every text column of both question tables is filled for both IDs, so the exam, answer and
    // review windows all meet the megabyte.
    for (const int id : {kUnbrokenQuestion, kWordyQuestion}) {
        for (const char* table : {"IIS_Exam1", "IIS_Exam11"}) {
            bank.exec(QStringLiteral("UPDATE %1 SET question = %2, answer1 = %2, answer2 = %2, "
                                     "answer3 = %2, answer4 = %2, explanation = %2 WHERE ID = %3")
                          .arg(QString::fromLatin1(table), megabyte(id))
                          .arg(id));
        }
    }
    // The splash window's description and disclaimer get the unbroken megabyte; they are checked
    // as Text4 and Text5 below.
    bank.exec(QStringLiteral("UPDATE [Test Information] SET test_description = %1, "
                             "test_disclaimer = %1")
                  .arg(megabyte(kUnbrokenQuestion)));
}

// A shortened text is exactly kLongestShownText characters long and starts with the stored letter.
// Its last character is U+2026 in place of bank text.
void expectShortened(const QString& shown, QChar letter) {
    EXPECT_EQ(shown.size(), kLongestShownText);
    EXPECT_TRUE(shown.startsWith(QString(20, letter)));
    EXPECT_EQ(shown.back(), QChar(0x2026)); // the cut is marked
}

TEST_F(BankContentTest, MegabyteTextsAreShownShortenedAndStoredWhole) {
    writeFullBank();
    alterBank(fillWithMegabytes);
    // The snapshot covers the question table and the working tables. The comparison at the end
    // therefore shows that neither the megabyte texts nor the working state differ once the
    // program is done.
    const BankSnapshot before = BankSnapshot::take(
        bankPath(), QStringList{QStringLiteral("IIS_Exam1"), QStringLiteral("tblRandom"),
                                QStringLiteral("showans"), QStringLiteral("cat_scores")} +
                        kProgressHistory);
    startProgram();

    chooseExam(1);
    expectShortened(textOf(windows::frmSplash, "Text4"), QLatin1Char('x'));
    expectShortened(textOf(windows::frmSplash, "Text5"), QLatin1Char('x'));
    press(windows::frmSplash, "Command1");
    press(windows::Dialog, "OKButton");
    ASSERT_TRUE(visible(windows::Form211));

    for (const int id : {kUnbrokenQuestion, kWordyQuestion}) {
        SCOPED_TRACE(id);
        // The wordy text begins "word word", so its letter is 'w'; the letter only picks which
        // start is checked.
        const QChar letter = id == kUnbrokenQuestion ? QLatin1Char('x') : QLatin1Char('w');
        // The order is drawn, so each megabyte question is searched for with Next.
        ASSERT_TRUE(goToQuestion(id));
        for (const char* box : {"text2(0)", "text2(1)", "text2(2)", "text2(4)", "text2(5)"}) {
            const QString shown = textOf(windows::Form211, box);
            EXPECT_TRUE(letter == 'x' ? shown.startsWith(QString(20, letter))
                                      : shown.startsWith(QStringLiteral("word word")))
                << box;
            // Both forms are cut to the same length, whether or not the text has spaces.
            EXPECT_EQ(shown.size(), kLongestShownText) << box;
        }
        ASSERT_TRUE(markChoice(1));
        press(windows::Form211, "Command1");
        ASSERT_TRUE(visible(windows::Form5));
        EXPECT_EQ(textOf(windows::Form5, "Text3").size(), kLongestShownText);
        press(windows::Form5, "cmdEnd");
        // Next stores the mark and Previous comes back to the question; the mark is then read from
        // a freshly opened bank.
        press(windows::Form211, "CmdNextQ"); // the mark is stored
        press(windows::Form211, "cmdPrevQ");
        EXPECT_EQ(TestBank::open(bankPath()).marks(1, id), (std::vector<int>{1, 0, 0, 0}));
        // Back to the first question, for the next search.
        for (int step = 0; step < 71; ++step)
            press(windows::Form211, "cmdPrevQ");
    }

    press(windows::Form211, "cmdEndExam");
    ASSERT_TRUE(visible(windows::Form3));
    press(windows::Form3, "CmdExit");
    chooseReview(1); // the review starts at the lowest ID: the unbroken question
    ASSERT_TRUE(visible(windows::Form11));
    // The review's question box and explanation are shortened just like the exam window's.
    expectShortened(textOf(windows::Form11, "text2(0)"), QLatin1Char('x'));
    expectShortened(textOf(windows::Form11, "Text3"), QLatin1Char('x'));
    press(windows::Form11, "CmdNextQ");
    EXPECT_TRUE(textOf(windows::Form11, "text2(0)").startsWith(QStringLiteral("word word")));
    press(windows::Form11, "cmdEnd");
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    expectProgramRunning();

    // Every window is discarded and the event loop settled before the comparison, so whatever the
    // windows do as they close has already reached the bank.
    Forms::discardAll();
    settle();
    EXPECT_TRUE(
        BankSnapshot::take(bankPath(),
                           QStringList{QStringLiteral("IIS_Exam1"), QStringLiteral("tblRandom"),
                                       QStringLiteral("showans"), QStringLiteral("cat_scores")} +
                               kProgressHistory) == before);
    TestBank bank = TestBank::open(bankPath());
    // Read from the bank, the question and explanation of 100001 are still a megabyte each:
    // 1048576 + 1048576 = 2097152, not the 32767 shown.
    EXPECT_EQ(bank.scalar(QStringLiteral("SELECT length(question) + length(explanation) FROM "
                                         "IIS_Exam1 WHERE ID = %1")
                              .arg(kUnbrokenQuestion))
                  .toInt(),
              2 * kMegabyte);
}

// ---------------------------------------------------------------------------------------
// Text outside ASCII in every text column, the exhibit's file name and the candidate's
// name: shown exactly as stored, in every window.

const QString kWorld = QStringLiteral("Grüße – 日本語 – ✓ – 𝄞");

// Prefixes the column's name, so each column's text is distinct. A box showing the wrong column
// fails, even though both texts are outside ASCII.
QString worldly(const char* what) {
    return QString::fromLatin1(what) + QStringLiteral(": ") + kWorld;
}

TEST_F(BankContentTest, TextOutsideAsciiIsShownExactlyAsStoredEverywhere) {
    writeFullBank();
    // The exhibit's path itself lies outside ASCII, so finding the file depends on the name being
    // carried through unchanged.
    const QString exhibit = QStringLiteral("exhibits/Ansicht-日本語.png");
    QDir(workDir()).mkpath(QStringLiteral("exhibits"));
    // A 40×20 picture, whose size is checked again through the exhibit window's fullSize.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QDir(workDir()).filePath(exhibit)));
    alterBank([&exhibit](TestBank& bank) {
        for (const char* table : {"IIS_Exam1", "IIS_Exam11"}) {
            // The texts are bound as parameters rather than spliced into the SQL, so they reach
            // the bank exactly as given, with no quoting.
            sqlite::Statement update = bank.database().prepare(
                QStringLiteral("UPDATE %1 SET question = ?, answer1 = ?, answer2 = ?, "
                               "answer3 = ?, answer4 = ?, explanation = ?, question_type = ?, "
                               "diagram1 = ?")
                    .arg(QString::fromLatin1(table)));
            // Positions 1 to 7 take the seven texts in the order of the SET list. After the loop,
            // position is 8, the diagram1 slot, which gets the exhibit path.
            int position = 1;
            for (const char* what : {"question", "answer1", "answer2", "answer3", "answer4",
                                     "explanation", "question_type"})
                update.bind(position++, worldly(what));
            update.bind(position, exhibit);
            update.step();
        }
        sqlite::Statement sheet =
            bank.database().prepare(QStringLiteral("UPDATE IIS_Exam1 SET cat_desc = ?"));
        sheet.bind(1, worldly("cat_desc"));
        sheet.step();
        // Appending sl_no makes each category's text differ; the score sheet's first row is
        // expected to end in '0'.
        sqlite::Statement categories =
            bank.database().prepare(QStringLiteral("UPDATE cat SET cat_desc = ? || sl_no"));
        categories.bind(1, worldly("category"));
        categories.step();
        sqlite::Statement information = bank.database().prepare(QStringLiteral(
            "UPDATE [Test Information] SET test_name = ?, author_name = ?, copyright_date = ?, "
            "test_description = ?, test_disclaimer = ?, number_of_questions = ?"));
        // The same scheme for [Test Information]: six texts in SET order, so number_of_questions
        // holds text here.
        int field = 1;
        for (const char* what : {"test_name", "author_name", "copyright_date", "test_description",
                                 "test_disclaimer", "number_of_questions"})
            information.bind(field++, worldly(what));
        information.step();
    });
    // Only the working tables are snapshotted, because the question tables were altered on purpose
    // and stay so.
    const QStringList working = QStringList{QStringLiteral("tblRandom"), QStringLiteral("showans"),
                                            QStringLiteral("cat_scores")} +
                                kProgressHistory;
    const BankSnapshot before = BankSnapshot::take(bankPath(), working);
    startProgram();

    // The candidate's name, answered at the prompt through chooseExam, is outside ASCII too and
    // must come back unchanged on the score sheet.
    const QString name = QStringLiteral("Zoë Þórsdóttir 山田");
    chooseExam(1, name);
    EXPECT_EQ(textOf(windows::frmSplash, "Text1"), worldly("test_name"));
    // The test name appears twice on the splash window, and both places must match.
    EXPECT_EQ(textOf(windows::frmSplash, "lblProductName"), worldly("test_name"));
    EXPECT_EQ(textOf(windows::frmSplash, "Text2"), worldly("author_name"));
    EXPECT_EQ(textOf(windows::frmSplash, "Text3"), worldly("copyright_date"));
    EXPECT_EQ(textOf(windows::frmSplash, "Text4"), worldly("test_description"));
    EXPECT_EQ(textOf(windows::frmSplash, "Text5"), worldly("test_disclaimer"));
    EXPECT_EQ(textOf(windows::frmSplash, "Text6"), worldly("number_of_questions"));
    press(windows::frmSplash, "Command1");
    press(windows::Dialog, "OKButton");
    ASSERT_TRUE(visible(windows::Form211));

    EXPECT_EQ(textOf(windows::Form211, "text2(0)"), worldly("question"));
    EXPECT_EQ(textOf(windows::Form211, "text2(1)"), worldly("answer1"));
    EXPECT_EQ(textOf(windows::Form211, "text2(5)"), worldly("answer4"));
    // A type other than "single_answer" is answered with check boxes.
    EXPECT_TRUE(control<QCheckBox>(windows::Form211, "Check1")->isVisible());
    // The exhibit named outside ASCII is found and shown.
    ASSERT_TRUE(control<QWidget>(windows::Form211, "Picture1")->isVisible());
    // Clicking the picture opens the exhibit window. Its picture must report no fault and the
    // file's full 40×20 size, which shows that the path was resolved.
    QTest::mouseClick(control<QWidget>(windows::Form211, "Picture1"), Qt::LeftButton);
    ASSERT_TRUE(visible(windows::Form2C));
    const auto* form2c = Forms::findAs<exam::Form2C>(windows::Form2C);
    EXPECT_EQ(form2c->picture().fault(), exam::ExhibitPicture::Fault::None);
    EXPECT_EQ(form2c->picture().fullSize(), QSize(40, 20));
    press(windows::Form2C, "Command1");
    ASSERT_TRUE(visible(windows::Form211));

    const int first = shownId();
    ASSERT_TRUE(markChoice(3));
    press(windows::Form211, "Command1");
    ASSERT_TRUE(visible(windows::Form5));
    EXPECT_EQ(textOf(windows::Form5, "text2(0)"), worldly("question"));
    EXPECT_EQ(textOf(windows::Form5, "Text3"), worldly("explanation"));
    press(windows::Form5, "cmdEnd");
    press(windows::Form211, "cmdEndExam");

    ASSERT_TRUE(visible(windows::Form3));
    EXPECT_EQ(textOf(windows::Form3, "lblCandName"), name);
    auto* categories = control<QTableWidget>(windows::Form3, "DBGrid1");
    ASSERT_GT(categories->rowCount(), 0);
    // Column 1 of the score sheet's left grid holds the category text.
    EXPECT_EQ(categories->item(0, 1)->text(), worldly("category") + QLatin1Char('0'));
    press(windows::Form3, "CmdAnswers");
    ASSERT_TRUE(visible(windows::Form41));
    EXPECT_EQ(textOf(windows::Form41, "Text1"), worldly("question"));
    EXPECT_EQ(textOf(windows::Form41, "Text6"), worldly("explanation"));
    EXPECT_EQ(textOf(windows::Form41, "Text7"), worldly("cat_desc"));
    press(windows::Form41, "cmdScoreRep");
    // For choice 3 the stored marks are 0,0,1,0, read back only once the score sheet is reached.
    EXPECT_EQ(TestBank::open(bankPath()).marks(1, first), (std::vector<int>{0, 0, 1, 0}));
    press(windows::Form3, "CmdExit");

    chooseReview(1);
    ASSERT_TRUE(visible(windows::Form11));
    EXPECT_EQ(textOf(windows::Form11, "text2(0)"), worldly("question"));
    EXPECT_EQ(textOf(windows::Form11, "text2(2)"), worldly("answer2"));
    EXPECT_EQ(textOf(windows::Form11, "Text3"), worldly("explanation"));
    press(windows::Form11, "cmdEnd");
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    expectProgramRunning();

    // Exit cleared the marks again, so the bank holds exactly what it held.
    Forms::discardAll();
    settle();
    // Equality with the snapshot taken before the start shows that every working table holds again
    // what it held.
    EXPECT_TRUE(BankSnapshot::take(bankPath(), working) == before);
}

} // namespace
