// From the exam window to the score sheet and back to the main window, with the real
// exam window: a mark given in the exam counts on the sheet, and Exit clears it.
#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestBank.h"

#include "platform/Forms.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

using testing_support::ArrangedQuestion;
using testing_support::TestBank;
namespace Forms = platform::Forms;

namespace {

// Fixture for the end-to-end test below; the storing-message suite derives from it so it gets the
// same setup.
class ExamToResultsTest : public testing_support::GuiTest {};

TEST_F(ExamToResultsTest, MarkGivenInTheExamCountsAndExitClearsIt) {
    TestBank bank = TestBank::open(testing_support::makeBank(workDir()));
    bank.addCategories(1);
    // The bank holds a single category, so the breakdown checked below has exactly one row.
    const std::vector<ArrangedQuestion> arranged = testing_support::arrangedExam(2, 71);
    bank.add(2, arranged);
    // Indexed by ID because the test reads which question the exam window shows first rather than
    // assuming an order.
    std::map<int, ArrangedQuestion> questions;
    for (const ArrangedQuestion& q : arranged)
        questions[q.id] = q;
    // Selects exam 2, the one the arranged questions were added under.
    setExamMode(2);
    platform::Form* exam = Forms::show(windows::Form211);
    ASSERT_NE(exam, nullptr);

    // Answer the first question shown as its key, the way the candidate would.
    const int id = exam->findChild<QLineEdit*>(QStringLiteral("Text1"))->text().toInt();
    // Streaming the ID puts the unexpected value in the failure message.
    ASSERT_TRUE(questions.count(id)) << id;
    const ArrangedQuestion& shown = questions.at(id);
    // Goes over the four choices. A single-answer question gets a click on its keyed radio button.
    // A multiple-answer one toggles only boxes whose state differs from the key, so a box already
    // ticked is not unticked.
    for (int k = 0; k < 4; ++k) {
        const auto name = QStringLiteral("%1%2");
        if (shown.type == QStringLiteral("single_answer")) {
            if (shown.key[static_cast<size_t>(k)] == 1)
                QTest::mouseClick(exam->findChild<QRadioButton*>(name.arg("Option").arg(k + 1)),
                                  Qt::LeftButton);
        } else {
            auto* box = exam->findChild<QCheckBox*>(name.arg("Check").arg(k + 1));
            // The click lands two pixels from the left edge at mid-height instead of at the
            // widget's centre.
            if (box->isChecked() != (shown.key[static_cast<size_t>(k)] == 1))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        }
    }
    QTest::mouseClick(exam->findChild<QPushButton*>(QStringLiteral("cmdEndExam")), Qt::LeftButton);
    // Lets the queued window changes run before the sheet is looked for.
    settle();

    platform::Form* sheet = Forms::find(windows::Form3);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    // 70 of 71 wrong.
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("lblScoreObtained"))->text(),
              QStringLiteral("14/1000"));
    // The row is total, correct and score as text. The one category holds all 71 questions, 1 of
    // them now correct.
    EXPECT_EQ(bank.categoryScores(), (std::vector<QStringList>{{"71", "1", "1"}}));
    // The mark stays in the bank while the sheet is open; Exit is what clears it.
    EXPECT_EQ(bank.marks(2, id), shown.key);

    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("CmdExit")), Qt::LeftButton);
    settle();
    EXPECT_EQ(bank.marks(2, id), (std::vector<int>{0, 0, 0, 0}));
    // After Exit the session has no exam mode and the main window is back.
    EXPECT_EQ(session().ExamMode(), 0);
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
}

// Whatever the score sheet has to say about storing the result comes once the sheet is
// on screen with its score, and the exam window has gone: a breakdown the bank refuses, a
// category list the sheet has no room for, an attempt the history cannot take.
struct BoxAboutStoring {
    // Used both for the printed case name and for the generated test name.
    const char* name;
    // Passed to addCategories and used as the modulus spreading questions over categories.
    int categories;
    const char* arrange; // SQL run on the bank before the exam
    // A fragment the single message shown must contain.
    const char* said;
};

// Lets gtest show the case by its name instead of dumping the struct's bytes.
void PrintTo(const BoxAboutStoring& box, std::ostream* os) {
    *os << box.name;
}

class BoxAboutStoringTest : public ExamToResultsTest,
                            public ::testing::WithParamInterface<BoxAboutStoring> {};

TEST_P(BoxAboutStoringTest, ComesWithTheScoreSheetInView) {
    const BoxAboutStoring& box = GetParam();
    TestBank bank = TestBank::open(testing_support::makeBank(workDir()));
    bank.addCategories(box.categories);
    const int categories = box.categories;
    // Question i goes to category i % categories, so every category created gets questions.
    bank.add(1,
             testing_support::arrangedExam(1, 17, [categories](int i) { return i % categories; }));
    // An empty arrange string means no SQL is run for that case.
    if (*box.arrange != '\0')
        bank.exec(QString::fromLatin1(box.arrange));
    setExamMode(1);
    platform::Form* exam = Forms::show(windows::Form211);
    ASSERT_NE(exam, nullptr);

    struct Seen {
        QString text;
        bool sheetShown = false;
        QString score;
        bool examShown = true;
    };
    std::vector<Seen> seen;
    // Runs while each message is up, recording the text, whether the sheet is visible with its
    // score and whether the exam window is still visible.
    desktop().whileMessageShown = [&seen](const platform::Desktop::Message& message) {
        Seen now;
        now.text = message.text;
        platform::Form* sheet = Forms::find(windows::Form3);
        now.sheetShown = sheet != nullptr && sheet->isVisible();
        if (sheet != nullptr)
            now.score = sheet->findChild<QLabel*>(QStringLiteral("lblScoreObtained"))->text();
        platform::Form* examWindow = Forms::find(windows::Form211);
        now.examShown = examWindow != nullptr && examWindow->isVisible();
        seen.push_back(now);
    };
    QTest::mouseClick(exam->findChild<QPushButton*>(QStringLiteral("cmdEndExam")), Qt::LeftButton);
    // Cleared so the hook cannot write into `seen` once this test's locals are gone.
    desktop().whileMessageShown = nullptr;

    // Exactly one message is expected, not one per failed step.
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_TRUE(seen[0].text.contains(QString::fromLatin1(box.said))) << seen[0].text.toStdString();
    EXPECT_TRUE(seen[0].sheetShown);
    EXPECT_EQ(seen[0].score, QStringLiteral("760/1000"));
    EXPECT_FALSE(seen[0].examShown);
    EXPECT_FALSE(exam->isVisible());
    ASSERT_NE(Forms::find(windows::Form3), nullptr);
    EXPECT_TRUE(Forms::find(windows::Form3)->isVisible());
}

// The trigger makes every cat_scores insert fail. Eleven categories exceed the sheet's places. The
// changed progress_version makes the history refuse the attempt.
const BoxAboutStoring kBoxesAboutStoring[] = {
    {"BreakdownRefused", 2,
     "CREATE TRIGGER full BEFORE INSERT ON cat_scores "
     "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END",
     "could not be stored"},
    {"MoreCategoriesThanPlaces", 11, "", "11 categories"},
    {"AttemptNotInTheHistory", 2, "UPDATE progress_version SET version = 99",
     "could not be added to the progress history"},
};

// The generated test name is the case's name, so each name must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(Results, BoxAboutStoringTest, ::testing::ValuesIn(kBoxesAboutStoring),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
