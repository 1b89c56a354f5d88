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

using testing_support::ArrangedQuestion;
using testing_support::TestBank;
namespace Forms = platform::Forms;

namespace {

class ExamToResultsTest : public testing_support::GuiTest {};

TEST_F(ExamToResultsTest, MarkGivenInTheExamCountsAndExitClearsIt) {
    TestBank bank = TestBank::open(testing_support::makeBank(workDir()));
    bank.addCategories(1);
    const std::vector<ArrangedQuestion> arranged = testing_support::arrangedExam(2, 71);
    bank.add(2, arranged);
    std::map<int, ArrangedQuestion> questions;
    for (const ArrangedQuestion& q : arranged)
        questions[q.id] = q;
    setExamMode(2);
    platform::Form* exam = Forms::show(windows::Form211);
    ASSERT_NE(exam, nullptr);

    // Answer the first question shown as its key, the way the candidate would.
    const int id = exam->findChild<QLineEdit*>(QStringLiteral("Text1"))->text().toInt();
    ASSERT_TRUE(questions.count(id)) << id;
    const ArrangedQuestion& shown = questions.at(id);
    for (int k = 0; k < 4; ++k) {
        const auto name = QStringLiteral("%1%2");
        if (shown.type == QStringLiteral("single_answer")) {
            if (shown.key[static_cast<size_t>(k)] == 1)
                QTest::mouseClick(exam->findChild<QRadioButton*>(name.arg("Option").arg(k + 1)),
                                  Qt::LeftButton);
        } else {
            auto* box = exam->findChild<QCheckBox*>(name.arg("Check").arg(k + 1));
            if (box->isChecked() != (shown.key[static_cast<size_t>(k)] == 1))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        }
    }
    QTest::mouseClick(exam->findChild<QPushButton*>(QStringLiteral("cmdEndExam")), Qt::LeftButton);
    settle();

    platform::Form* sheet = Forms::find(windows::Form3);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    // 70 of 71 wrong.
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("lblScoreObtained"))->text(),
              QStringLiteral("14/1000"));
    EXPECT_EQ(bank.categoryScores(), (std::vector<QStringList>{{"71", "1", "1"}}));
    EXPECT_EQ(bank.marks(2, id), shown.key);

    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("CmdExit")), Qt::LeftButton);
    settle();
    EXPECT_EQ(bank.marks(2, id), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(session().ExamMode(), 0);
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
}

} // namespace
