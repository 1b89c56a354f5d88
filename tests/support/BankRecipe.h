#pragma once

#include "bankbuilder/Bank.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QImage;

// The one way tests and benchmarks make a question bank: a BankRecipe says what the bank
// holds, makeBank writes it into a folder. TestBank (TestBank.h) then arranges more in it
// and checks what landed in it.
namespace testing_support {

// A question written straight into an exam's answer key and answer sheet tables, with
// texts "Question <id> of exam <exam>", "Choice <k> of question <id>" (k = 1 to 4) and
// "Explanation of question <id>"; the sheet's cat_desc is "Category <category>".
struct ArrangedQuestion {
    int id;
    std::vector<int> key{};   // the answer key's four marks
    std::vector<int> marks{}; // the candidate's four marks on the answer sheet; empty: all No
    int category = 0;
    QString type = QStringLiteral("single_answer");
    QVariant diagram = QString(); // null, empty or a picture's path
};

// Whether a question names an exhibit picture (a diagram neither null nor empty).
bool hasExhibit(const ArrangedQuestion& question);

// The candidate's marks for a question answered wrongly: the key's choice moved on by
// one (a multiple-answer key loses its last choice, so it is partly marked).
std::vector<int> wrongMarks(const std::vector<int>& key);

// --- The small irregular fixture bank, built from YAML through the bank builder.
//
// Each exam k (1, 2, 3) has six questions, IDs k001, k002, k005, k009, k012, k020 (gaps on
// purpose):
//
//   ID    type               category  correct  diagram1
//   k001  "single_answer"    0         2        "exhibits/fixture-exhibit.png" (a real PNG)
//   k002  "multiple_answer"  1         1, 3     ""
//   k005  "Single_answer"    0         4        NULL   (the source says exhibit: null)
//   k009  "single_answer "   2         1        ""     (note the trailing blank)
//   k012  ""                 1         2, 4     ""
//   k020  "single_answer"    2         3        ""
//
// Only "single_answer" exactly is shown with option buttons; the other three spellings
// give check boxes. Texts: question "Question <ID>", choices "Choice <ID>-1" to
// "Choice <ID>-4", explanation "Explanation <ID>.\nSee the choices." (two lines).
// Categories (cat.sl_no = number): 0 "Hardware", 1 "Networking", 2 "Security",
// 3 "Operational Procedures"; no question carries category 3.
// Test Information: test_name "Corvanti Fixture Exams", author_name "Corvanti Tests",
// copyright_date "2026", test_description "Fixture description.\nSecond line.",
// test_disclaimer "Fixture disclaimer.", number_of_questions 6.
// Answer sheet marks are all No; tblRandom, showans and cat_scores are empty.

inline const QString kFixtureExhibit = QStringLiteral("exhibits/fixture-exhibit.png");

// The fixture bank's content exactly as the bank stores it (see above): what tests
// compare against instead of repeating the table.
const bankbuilder::Bank& fixtureContent();

// Writes the fixture's YAML source into <folder>/bank/ and its exhibit picture into
// <folder>/exhibits/; returns the source folder. Exam files set any_question_type, as
// the fixture carries types other than single_answer and multiple_answer.
QString writeFixtureSource(const QString& folder);

// Writes any content as a YAML source the same way (with objectives, a pool.yaml and a
// performance.yaml when it has them), and the fixture's exhibit picture; returns the source
// folder.
QString writeSource(const QString& folder, const bankbuilder::Bank& bank);

// The fixture with objectives and a pool: objectives "1.1" Fixture hardware (category 0),
// "2.1" Fixture networking (1), "3.1" Fixture security (2) and "4.1" Fixture procedures (3),
// each exam question tagged with its category's one; a pool of four "single_answer"
// questions 9001 to 9004 in category 3 under "4.1", texts as the exams' ("Question 9001",
// ...), key on choice 1.
bankbuilder::Bank objectiveFixtureContent();

// The objective fixture with one performance-based question of each kind (content/FORMAT.md),
// texts as the exams' ("Question 9301", "Explanation 9301."):
//   9301 ordering, category 0, "1.1": steps "Fixture step 1" to "Fixture step 4" in order
//   9302 matching, category 1, "2.1": targets "Target 1" to "Target 3"; "Item 1" and "Item 2"
//        go to "Target 2", "Item 3" to "Target 1" ("Target 3" has none)
//   9303 hot spot, category 2, "3.1", on kFixtureHotSpot (200 x 100): "Left box" rectangle
//        (10, 10) to (60, 50), right; "Right box" (140, 10) to (190, 50); "Triangle" polygon
//        (80, 90), (120, 90), (100, 60), right
//   9304 fill-in, category 3, "4.1": "ipconfig /flushdns" or "ipconfig -flushdns", case ignored
// writeSource writes the hot spot's picture beside the source; a bank made from this content
// without the source needs it as a file too (withFile(kFixtureHotSpot, fixtureHotSpotPicture())).
inline const QString kFixtureHotSpot = QStringLiteral("exhibits/fixture-hot-spot.svg");
bankbuilder::Bank performanceFixtureContent();
QByteArray fixtureHotSpotPicture();

// --- A generated bank of any size, for tests and benchmarks that need 71 or 10,000
// questions per exam. Exam k's questions have IDs k*100000+1 to k*100000+n without gaps;
// question i (1-based) has category (i-1) % categories and, when i is a multiple of 4,
// type "multiple_answer" with choices 1 and 3 correct, else "single_answer" with choice
// ((i-1) % 4) + 1 correct; no exhibits (diagram1 ""). Texts as in the fixture bank.
// Categories are "Category 0" to "Category <n-1>"; number_of_questions is n.
// `categories` runs 1 to 10.
bankbuilder::Bank generatedContent(int questionsPerExam, int categories = 9);

// --- The exam-test mix: two full exams (1 and 2) of 71 questions and a short exam 3 of
// five, too short to draw from. IDs e*1000+1 upwards with a gap of three after every ten;
// the types cycle through the exact single-answer spelling and four others that must give
// check boxes; every seventh question has an exhibit "exhibits/q<ID>.png" (no picture is
// written), others an empty or a null one. Single-answer keys mark one choice in turn,
// the others choices 1 and 3; category ID % 3. Categories 0 to 2 ("Category <n>", sl_no
// n); Test Information "Kortane+ Practice Tests" by "Corvanti Authors", 71 questions.

inline constexpr int kMixShortExam = 3;

std::vector<ArrangedQuestion> examMixQuestions(int exam);
// A question of the mix by its ID; throws std::runtime_error for an ID it does not have.
const ArrangedQuestion& examMixQuestion(int exam, int id);

// --- A full exam of arranged questions, as an ended exam leaves it: 71 questions, IDs
// exam*1000+1 onwards, single-answer keys in turn on choices 1 to 4, every fifth a
// multiple-answer key on choices 1 and 3. The first `wrong` questions are answered
// wrongly (wrongMarks), the rest as the key; categories from categoryOf(index) (0-based),
// all 0 without it.
std::vector<ArrangedQuestion> arrangedExam(int exam, int wrong,
                                           const std::function<int(int)>& categoryOf = {});

// What a test bank holds. Start from one of the named contents (an empty recipe is the
// schema alone, every table empty) and add what the test needs.
struct BankRecipe {
    enum class Source {
        Schema,        // the program's schema, every table empty
        FixtureSource, // the fixture's YAML source, built through the builder
        Content,       // `content`, written by the builder's bank writer
    };
    Source source = Source::Schema;
    bankbuilder::Bank content;

    // Written straight into the bank once it is made, in this order.
    std::optional<bankbuilder::TestInformation> information; // the Test Information row
    std::vector<bankbuilder::Category> categories;           // cat rows: sl_no id, cat_desc name
    std::map<int, std::vector<ArrangedQuestion>> questions;  // by exam
    struct Marks {
        int exam;
        int id;
        std::vector<int> marks;
    };
    std::vector<Marks> marks; // left on the answer sheets by an earlier attempt
    struct Draw {
        int exam = 0; // 0: tblRandom stays empty
        int count = 0;
    };
    // tblRandom as a draw left it: the exam's first `count` questions in ID order at
    // positions 1 to count.
    Draw lastDraw;
    // Files beside the bank (exhibit pictures), by path relative to its folder; written
    // before the bank is made.
    std::map<QString, QByteArray> files;

    static BankRecipe fixture();
    static BankRecipe generated(int questionsPerExam, int categories = 9);
    static BankRecipe built(bankbuilder::Bank content);
    static BankRecipe examMix();

    BankRecipe& add(int exam, const ArrangedQuestion& question);
    BankRecipe& add(int exam, const std::vector<ArrangedQuestion>& questions);
    BankRecipe& withMarks(int exam, int id, std::vector<int> marks);
    BankRecipe& withLastDraw(int exam, int count);
    BankRecipe& withFile(const QString& path, QByteArray bytes);
    // A picture stored in the format its file name's suffix names.
    BankRecipe& withPicture(const QString& path, const QImage& picture);
};

// Makes <folder>/kortane09.mdb as the BankRecipe says, replacing any bank there, and returns its
// path. With <folder> as the working folder the program finds the bank and its pictures.
// Throws std::runtime_error (which fails the test) when it cannot, with the builder's
// problems when the build fails.
QString makeBank(const QString& folder, const BankRecipe& recipe = {});

// Writes a file, making its folders; throws std::runtime_error when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);

// A picture encoded in the format that a file name's suffix names ("png", "jpg", ...).
QByteArray encodePicture(const QImage& picture, const QString& fileName);

} // namespace testing_support
