// Struck choices in the question bank: written as they change; cleared by a new draw of
// their exam and, with the answers and the marks for review, by the score sheet's Exit; a
// bank that cannot be written lets the candidate strike all the same, keeps the strikes
// for the attempt, writes nothing and says nothing.
#include "FaultTest.h"
#include "PermissionsHold.h"
#include "session/Windows.h"

#include <QPlainTextEdit>

#include <set>
#include <utility>

using namespace fault_test;
using testing_support::PermissionsHold;
using testing_support::TestBank;

namespace {

using Strikes = std::set<std::pair<int, int>>; // (ID, choice)

const char* const kChoiceTexts[] = {"text2(1)", "text2(2)", "text2(4)", "text2(5)"};

class StruckChoicesTest : public FaultTest {
protected:
    void SetUp() override {
        FaultTest::SetUp();
        writeFullBank();
    }

    bool hasTable() {
        return TestBank::open(bankPath())
                   .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                          "'attempt_struck_choices'"))
                   .toInt() == 1;
    }
    Strikes storedStrikes(int exam) {
        Strikes strikes;
        if (!hasTable())
            return strikes;
        TestBank bank = TestBank::open(bankPath());
        const QString where = QStringLiteral(" FROM attempt_struck_choices WHERE exam = %1 ORDER "
                                             "BY ID, choice")
                                  .arg(exam);
        const std::vector<QVariant> ids = bank.column(QStringLiteral("SELECT ID") + where);
        const std::vector<QVariant> choices = bank.column(QStringLiteral("SELECT choice") + where);
        for (std::size_t i = 0; i < ids.size(); ++i)
            strikes.insert({ids[i].toInt(), choices[i].toInt()});
        return strikes;
    }
    // Strikes as a program killed in an attempt leaves them.
    void arrangeStrikes(int exam, const Strikes& strikes) {
        alterBank([&](TestBank& bank) {
            bank.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS attempt_struck_choices (exam "
                                     "INTEGER NOT NULL, ID INTEGER NOT NULL, choice INTEGER NOT "
                                     "NULL, PRIMARY KEY (exam, ID, choice))"));
            for (const auto& [id, choice] : strikes)
                bank.exec(QStringLiteral("INSERT INTO attempt_struck_choices VALUES (%1, %2, %3)")
                              .arg(exam)
                              .arg(id)
                              .arg(choice));
        });
    }

    static QPlainTextEdit* choiceText(int k) {
        return control<QPlainTextEdit>(windows::Form211, kChoiceTexts[k - 1]);
    }
    // A right-click on the text of choice k of the current question.
    static void strike(int k) {
        QTest::mouseClick(choiceText(k)->viewport(), Qt::RightButton, {}, QPoint(20, 8));
    }
    static std::vector<int> shownStruck() {
        std::vector<int> struck;
        for (int k = 1; k <= 4; ++k)
            struck.push_back(choiceText(k)->font().strikeOut() ? 1 : 0);
        return struck;
    }
};

TEST_F(StruckChoicesTest, ExitClearsTheStruckChoicesWithTheAnswers) {
    arrangeStrikes(2, {{200001, 3}}); // another exam's attempt
    startProgram();
    ASSERT_TRUE(launchExam(1));
    const int first = shownId();
    strike(2);
    ASSERT_TRUE(markChoice(1));
    press(windows::Form211, "CmdNextQ");
    const int second = shownId();
    strike(4);
    strike(1);
    EXPECT_EQ(storedStrikes(1), (Strikes{{first, 2}, {second, 1}, {second, 4}}));

    press(windows::Form211, "cmdEndExam");
    ASSERT_TRUE(visible(windows::Form3));
    EXPECT_EQ(storedStrikes(1), (Strikes{{first, 2}, {second, 1}, {second, 4}})); // until Exit
    press(windows::Form3, "CmdExit");
    ASSERT_TRUE(visible(windows::Form1));

    EXPECT_TRUE(storedStrikes(1).empty());
    EXPECT_EQ(storedStrikes(2), (Strikes{{200001, 3}}));
    EXPECT_EQ(TestBank::open(bankPath()).marks(1, first), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    expectProgramRunning();
}

TEST_F(StruckChoicesTest, ANewDrawClearsTheStrikesAKilledProgramLeftBehind) {
    // Choice 2 of every question of exam 1 struck out.
    Strikes left;
    for (int id = 100001; id <= 100071; ++id)
        left.insert({id, 2});
    arrangeStrikes(1, left);
    arrangeStrikes(2, {{200001, 3}});
    startProgram();
    ASSERT_TRUE(launchExam(1)) << messageLog().toStdString();
    EXPECT_TRUE(storedStrikes(1).empty());
    EXPECT_EQ(storedStrikes(2), (Strikes{{200001, 3}}));
    // Whichever questions were drawn, none shows a strike of the attempt before.
    for (int step = 0; step < 71; ++step) {
        ASSERT_EQ(shownStruck(), (std::vector<int>{0, 0, 0, 0})) << "question " << shownId();
        press(windows::Form211, "CmdNextQ");
    }
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
}

TEST_F(StruckChoicesTest, ABankThatTurnsReadOnlyStillStrikesWritesNothingAndSaysNothing) {
    startProgram();
    ASSERT_TRUE(launchExam(1));
    const QFile::Permissions writable = QFileInfo(bankPath()).permissions();
    ASSERT_TRUE(
        QFile::setPermissions(bankPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        PermissionsHold asAUser;
        if (testing_support::canOpenForWriting(bankPath())) {
            QFile::setPermissions(bankPath(), writable);
            GTEST_SKIP() << "this process can write a read-only file";
        }
        const BankSnapshot before = BankSnapshot::take(bankPath());
        const int first = shownId();
        strike(3);
        EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 1, 0}));
        press(windows::Form211, "CmdNextQ");
        const int second = shownId();
        strike(1);
        press(windows::Form211, "cmdPrevQ");
        ASSERT_EQ(shownId(), first);
        EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 1, 0}));
        EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
        EXPECT_TRUE(BankSnapshot::take(bankPath()) == before);
        EXPECT_FALSE(hasTable());

        // Once the bank can be written again, the next strike stores them all.
        QFile::setPermissions(bankPath(), writable);
        strike(4);
        EXPECT_EQ(storedStrikes(1), (Strikes{{first, 3}, {first, 4}, {second, 1}}));
        EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
        Forms::discardAll();
        settle();
    }
    QFile::setPermissions(bankPath(), writable);
    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
}

} // namespace
