// What the candidate does on the score sheet: print it, go to the wrong answers and come
// back with Score Report, and leave with Exit (or by closing the window).
#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestBank.h"

#include "platform/Forms.h"
#include "results/Form3.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::TestBank;
namespace Forms = platform::Forms;

namespace {

// A window standing in for one this test does not exercise.
class StandIn final : public platform::Form {
public:
    // Carries only its id, so Forms can load it and the Exit test can check that it is unloaded.
    explicit StandIn(platform::FormId id) : Form(id) {}
};

// Fixture with three categories and exams 1–3 stored with 18, 19 and 20 wrong. Question i belongs
// to category i % 3, so each exam yields three category rows.
class SheetActionsTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        bank.emplace(TestBank::open(testing_support::makeBank(workDir())));
        bank->addCategories(3);
        for (int exam = 1; exam <= 3; ++exam)
            bank->add(exam,
                      testing_support::arrangedExam(exam, 17 + exam, [](int i) { return i % 3; }));
    }

    // QuestionNumber is set to 71 so the reset to 0 on Exit can be seen.
    results::Form3* endExam(int exam) {
        setExamMode(exam);
        session().CandidateName = QStringLiteral("Alan Turing");
        session().QuestionNumber = 71;
        return Forms::showAs<results::Form3>(windows::Form3);
    }

    // Looks up a button by object name and records a non-fatal failure, with the name, when it is
    // missing.
    static QPushButton* button(QWidget* form, const char* name) {
        auto* b = form->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }

    // Everything the candidate reads on the sheet.
    static QStringList sheetTexts(QWidget* sheet) {
        // Collects the header labels, the verdict, and DBGrid2's column 1 (the percentage) for
        // each row. Two snapshots can then be compared to show that nothing on the sheet changed.
        QStringList texts;
        for (const char* name : {"lblExamTitle", "lblCandName", "lblExamDate", "lblExamTime",
                                 "lblPassScore", "lblScoreObtained", "Label1"})
            texts << sheet->findChild<QLabel*>(QString::fromLatin1(name))->text();
        auto* grid = sheet->findChild<QTableWidget*>(QStringLiteral("DBGrid2"));
        for (int r = 0; r < grid->rowCount(); ++r)
            texts << grid->item(r, 1)->text();
        return texts;
    }

    // Question ids are exam × 1000 + i for i from 1 to 71; exam 2 covers ids 2001 to 2071.
    std::vector<std::vector<int>> allMarks(int exam) {
        std::vector<std::vector<int>> marks;
        for (int i = 1; i <= 71; ++i)
            marks.push_back(bank->marks(exam, exam * 1000 + i));
        return marks;
    }

    // True only when every question's marks are exactly four zeros.
    static bool allClear(const std::vector<std::vector<int>>& marks) {
        for (const auto& m : marks) {
            if (m != std::vector<int>{0, 0, 0, 0})
                return false;
        }
        return true;
    }

    std::optional<TestBank> bank;
};

// Exam 2 is ended and a snapshot is taken of the sheet texts and of the three category rows.
TEST_F(SheetActionsTest, ScoreReportReturnsToTheUnchangedSheet) {
    results::Form3* sheet = endExam(2);
    const QStringList shown = sheetTexts(sheet);
    const auto rows = bank->categoryScores();
    ASSERT_EQ(rows.size(), 3U);

    // View Wrong Answers hides the sheet and shows exam 2's review, Form42, without loading
    // Form41.
    QTest::mouseClick(button(sheet, "CmdAnswers"), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    platform::Form* review = Forms::find(windows::Form42);
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->isVisible());
    EXPECT_FALSE(Forms::isLoaded(windows::Form41));
    EXPECT_EQ(session().WrongAnswersExam(), 2);

    // Score Report hides the review and shows the existing sheet again. Texts and rows are
    // identical, so nothing was scored a second time.
    QTest::mouseClick(button(review, "cmdScoreRep"), Qt::LeftButton);
    EXPECT_FALSE(review->isVisible());
    EXPECT_EQ(Forms::find(windows::Form3), sheet); // the same sheet, not a new one
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheetTexts(sheet), shown);
    EXPECT_EQ(bank->categoryScores(), rows); // nothing appended twice

    // And once more: the review keeps its place, the sheet its values.
    QTest::mouseClick(button(sheet, "CmdAnswers"), Qt::LeftButton);
    EXPECT_EQ(Forms::find(windows::Form42), review);
    QTest::mouseClick(button(review, "cmdScoreRep"), Qt::LeftButton);
    EXPECT_EQ(sheetTexts(sheet), shown);
    EXPECT_EQ(bank->categoryScores(), rows);
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(SheetActionsTest, ViewWrongAnswersOpensTheReviewOfTheExam) {
    // For each exam, windows::wrongAnswers maps the exam number to its review form, and that
    // form's title carries the number.
    for (int exam = 1; exam <= 3; ++exam) {
        SCOPED_TRACE(exam);
        results::Form3* sheet = endExam(exam);
        QTest::mouseClick(button(sheet, "CmdAnswers"), Qt::LeftButton);
        const platform::FormId name = windows::wrongAnswers(exam);
        ASSERT_TRUE(Forms::isLoaded(name));
        EXPECT_TRUE(Forms::find(name)->isVisible());
        EXPECT_EQ(Forms::find(name)->windowTitle(),
                  QStringLiteral("Exam #%1 wrong answers").arg(exam));
        Forms::discardAll();
        settle();
    }
}

TEST_F(SheetActionsTest, ExitResetsOnlyTheCurrentExamAndReturnsToTheMainWindow) {
    Forms::registerForm(windows::Form211,
                        [] { return std::make_unique<StandIn>(windows::Form211); });
    Forms::registerForm(windows::Form2C, [] { return std::make_unique<StandIn>(windows::Form2C); });
    Forms::load(windows::Form211);
    Forms::load(windows::Form2C);
    // Exams 1 and 3 are snapshotted to prove Exit leaves them untouched. Exam 2 must start with
    // some nonzero marks, or the reset would prove nothing.
    const auto exam1 = allMarks(1);
    const auto exam3 = allMarks(3);
    ASSERT_FALSE(allClear(allMarks(2)));

    results::Form3* sheet = endExam(2);
    // A trip to the review and back comes before Exit, so Exit is tested from a sheet that was
    // hidden once.
    QTest::mouseClick(button(sheet, "CmdAnswers"), Qt::LeftButton);
    QTest::mouseClick(button(Forms::find(windows::Form42), "cmdScoreRep"), Qt::LeftButton);
    const auto rows = bank->categoryScores();

    QTest::mouseClick(button(sheet, "CmdExit"), Qt::LeftButton);
    settle();
    // Only exam 2's marks become zero, and QuestionNumber, WrongAnswersExam and ExamMode all
    // return to 0.
    EXPECT_TRUE(allClear(allMarks(2)));
    EXPECT_EQ(allMarks(1), exam1);
    EXPECT_EQ(allMarks(3), exam3);
    EXPECT_EQ(session().QuestionNumber, 0);
    EXPECT_EQ(session().WrongAnswersExam(), 0);
    EXPECT_EQ(session().ExamMode(), 0);
    // Exit unloads every listed exam window, the sheet and the reviews, and shows the main window.
    for (const platform::FormId name : {windows::Form211, windows::Form3, windows::Form41,
                                        windows::Form42, windows::Form43, windows::Form2C})
        EXPECT_FALSE(Forms::isLoaded(name)) << name;
    platform::Form* main = Forms::find(windows::Form1);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    // What stays: the name, the fixed numbers and this scoring's rows.
    EXPECT_EQ(session().CandidateName, QStringLiteral("Alan Turing"));
    EXPECT_EQ(session().ExamQuestionCount, 71);
    EXPECT_EQ(session().PassScore, 750);
    EXPECT_EQ(bank->categoryScores(), rows);
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(SheetActionsTest, NextExamAfterExitScoresAfresh) {
    // The first attempt is ended, its review opened, and Exit pressed while the review is still
    // up.
    results::Form3* first = endExam(1);
    QTest::mouseClick(button(first, "CmdAnswers"), Qt::LeftButton);
    QTest::mouseClick(button(first, "CmdExit"), Qt::LeftButton);
    settle();

    // Exam 1 again, now with every answer right: a new sheet and a new review.
    bank->exec(QStringLiteral(
        "UPDATE IIS_Exam1 SET "
        "correctanswer1 = (SELECT k.correctanswer1 FROM IIS_Exam11 k WHERE k.ID = IIS_Exam1.ID), "
        "correctanswer2 = (SELECT k.correctanswer2 FROM IIS_Exam11 k WHERE k.ID = IIS_Exam1.ID), "
        "correctanswer3 = (SELECT k.correctanswer3 FROM IIS_Exam11 k WHERE k.ID = IIS_Exam1.ID), "
        "correctanswer4 = (SELECT k.correctanswer4 FROM IIS_Exam11 k WHERE k.ID = IIS_Exam1.ID)"));
    // Each answer column of IIS_Exam1 was copied from the key in IIS_Exam11, matched by ID, so the
    // new sheet shows 1000/1000.
    results::Form3* second = endExam(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->findChild<QLabel*>(QStringLiteral("lblScoreObtained"))->text(),
              QStringLiteral("1000/1000"));
    const auto rows = bank->categoryScores();
    // Exactly three rows at 100 means the first attempt's rows were replaced, not added to. The
    // grid shows the same three rows.
    ASSERT_EQ(rows.size(), 3U); // the earlier scoring's rows are gone
    for (const QStringList& row : rows)
        EXPECT_EQ(row[2], QStringLiteral("100"));
    EXPECT_EQ(second->findChild<QTableWidget*>(QStringLiteral("DBGrid2"))->rowCount(), 3);
}

TEST_F(SheetActionsTest, ExitByItsAccessKey) {
    results::Form3* sheet = endExam(3);
    // The window must be active for Alt+E to reach the &Exit access key.
    QApplication::setActiveWindow(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    QTest::keyClick(sheet, Qt::Key_E, Qt::AltModifier);
    // The exit may finish through queued events, so the test polls for ExamMode 0 for up to 2000
    // ms.
    EXPECT_TRUE(QTest::qWaitFor([this] { return session().ExamMode() == 0; }, 2000));
    settle();
    EXPECT_TRUE(allClear(allMarks(3)));
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
}

TEST_F(SheetActionsTest, ClosingTheSheetByItsFrameLeavesLikeExit) {
    results::Form3* sheet = endExam(1);
    // Closing through the frame takes the same path as Exit: marks cleared, ExamMode 0, and Form1
    // shown.
    sheet->close();
    settle();
    EXPECT_EQ(session().ExamMode(), 0);
    EXPECT_TRUE(allClear(allMarks(1)));
    EXPECT_FALSE(Forms::isLoaded(windows::Form3));
    ASSERT_NE(Forms::find(windows::Form1), nullptr);
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
    // A window is still visible after the sheet goes, because the main window was shown.
    EXPECT_TRUE(Forms::anyVisible());
}

TEST_F(SheetActionsTest, PrintSendsTheWindowAsShown) {
    // Exam 1 has 18 wrong, so the verdict is the failing one and its background is light red.
    results::Form3* sheet = endExam(1); // 18 wrong: light red verdict
    QTest::mouseClick(button(sheet, "cmdPrint"), Qt::LeftButton);
    ASSERT_EQ(desktop().printed.size(), 1U);
    const QImage printed = desktop().printed[0];
    EXPECT_EQ(printed.size(), sheet->grab().size());
    // Both images are converted to RGB32 so a difference in pixel format alone cannot fail the
    // comparison.
    EXPECT_EQ(printed.convertToFormat(QImage::Format_RGB32),
              sheet->grab().toImage().convertToFormat(QImage::Format_RGB32));
    auto* verdict = sheet->findChild<QLabel*>(QStringLiteral("Label1"));
    // The verdict sample point is mapped to sheet coordinates and scaled by devicePixelRatio. With
    // a ratio of 2, a point at (40,100) is read at (80,200).
    const QPoint inVerdict = verdict->mapTo(sheet, QPoint(4, verdict->height() / 2));
    const qreal ratio = printed.devicePixelRatio();
    EXPECT_EQ(printed.pixelColor((inVerdict * ratio)), QColor(255, 192, 192));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(desktop().messages.empty());
}

// No default printer, or a printer that refuses the job: the candidate is told that no
// page is coming and why, and the sheet stays as it was.
TEST_F(SheetActionsTest, FailedPrintSaysWhyAndLeavesTheSheetAsItWas) {
    using Result = platform::Desktop::PrintResult;
    // Each case pairs the print result the desktop returns with the pieces of text the message
    // must contain.
    struct Failure {
        Result answer;
        QStringList said; // what the message must hold
    };
    const QString refusal = QStringLiteral("Destination \"Office\" is not accepting jobs.");
    // The three cases are no default printer, a refusal with the printer's reason, and a refusal
    // with no reason. Only the second case must repeat the reason.
    const std::vector<Failure> failures = {
        {{Result::Outcome::NoDefaultPrinter, {}, {}}, {QStringLiteral("no default printer")}},
        {{Result::Outcome::Refused, QStringLiteral("Office"), refusal},
         {QStringLiteral("the printer \"Office\" refused the job"), refusal}},
        {{Result::Outcome::Refused, QStringLiteral("Office"), {}},
         {QStringLiteral("the printer \"Office\" refused the job")}},
    };
    results::Form3* sheet = endExam(2);
    const QStringList shown = sheetTexts(sheet);
    for (const Failure& failure : failures) {
        // Messages are cleared each round so index 0 is always this round's message.
        desktop().messages.clear();
        desktop().printAnswer = failure.answer;
        // Each failure raises one OK message starting "Nothing was printed: ", and the sheet and
        // its texts stay as they were.
        QTest::mouseClick(button(sheet, "cmdPrint"), Qt::LeftButton);
        ASSERT_EQ(desktop().messages.size(), 1U) << failure.said.join(' ').toStdString();
        const platform::Desktop::Message& message = desktop().messages[0];
        EXPECT_TRUE(message.text.startsWith(QStringLiteral("Nothing was printed: ")))
            << message.text.toStdString();
        for (const QString& part : failure.said)
            EXPECT_TRUE(message.text.contains(part)) << message.text.toStdString();
        EXPECT_EQ(message.title, QStringLiteral("Corvanti"));
        EXPECT_EQ(message.buttons, platform::Desktop::Buttons::Ok);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(Forms::find(windows::Form3), sheet);
        EXPECT_EQ(sheetTexts(sheet), shown);
    }
    // No page image reaches the desktop in any of the failing rounds.
    EXPECT_TRUE(desktop().printed.empty());
}

} // namespace
