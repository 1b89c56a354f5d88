// Question banks that are missing, damaged or incomplete, met on the way into a practice
// exam, a review or the score sheet: the program says what is wrong in a "Corvanti" box,
// or shows a sound, empty window; it keeps running; and the failed attempt changes
// nothing the bank holds.
#include "FaultTest.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace fault_test;
using testing_support::TestBank;

namespace {

struct Damage {
    const char* name;
    void (*apply)(const QString& bank);
    // What the message says besides the file's name.
    std::vector<const char*> said;
};

void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

void resizeFile(const QString& path, qint64 size) {
    QFile file(path);
    if (!file.resize(size))
        throw std::runtime_error("cannot resize the bank");
}

void run(const QString& path, const char* sql) {
    TestBank::open(path).exec(QString::fromLatin1(sql));
}

// The answer sheet table rebuilt with the same rows but no primary key over ID.
void dropPrimaryKey(const QString& path) {
    TestBank bank = TestBank::open(path);
    bank.exec(QStringLiteral("CREATE TABLE keyless AS SELECT * FROM IIS_Exam1"));
    bank.exec(QStringLiteral("DROP TABLE IIS_Exam1"));
    bank.exec(QStringLiteral("ALTER TABLE keyless RENAME TO IIS_Exam1"));
}

const Damage kUnusableBanks[] = {
    {"MissingFile", [](const QString& p) { QFile::remove(p); }, {"was not found"}},
    {"ZeroLengthFile", [](const QString& p) { resizeFile(p, 0); }, {"is empty"}},
    {"TextFileUnderTheBanksName",
     [](const QString& p) {
         QFile file(p);
         if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
             throw std::runtime_error("cannot write the text file");
         file.write(
             QByteArray("Questions for the exam, typed up in a text editor.\n").repeated(200));
     },
     {"is not a question bank"}},
    {"TruncatedCopy",
     [](const QString& p) { resizeFile(p, QFileInfo(p).size() / 2); },
     {"is damaged"}},
    {"NoAnswerSheetTable",
     [](const QString& p) { run(p, "DROP TABLE IIS_Exam1"); },
     {"no table", "IIS_Exam1"}},
    {"NoAnswerKeyTable",
     [](const QString& p) { run(p, "DROP TABLE IIS_Exam11"); },
     {"no table", "IIS_Exam11"}},
    {"NoDrawTable",
     [](const QString& p) { run(p, "DROP TABLE tblRandom"); },
     {"no table", "tblRandom"}},
    {"NoShowAnswerTable",
     [](const QString& p) { run(p, "DROP TABLE showans"); },
     {"no table", "showans"}},
    {"NoCategoryTable", [](const QString& p) { run(p, "DROP TABLE cat"); }, {"no table cat"}},
    {"NoCategoryScoreTable",
     [](const QString& p) { run(p, "DROP TABLE cat_scores"); },
     {"no table cat_scores"}},
    {"NoQuestionColumn",
     [](const QString& p) { run(p, "ALTER TABLE IIS_Exam1 DROP COLUMN question"); },
     {"no column question", "IIS_Exam1"}},
    {"NoMarkColumn",
     [](const QString& p) { run(p, "ALTER TABLE IIS_Exam1 DROP COLUMN correctanswer3"); },
     {"no column correctanswer3", "IIS_Exam1"}},
    {"NoKeyColumn",
     [](const QString& p) { run(p, "ALTER TABLE IIS_Exam11 DROP COLUMN correctanswer2"); },
     {"no column correctanswer2", "IIS_Exam11"}},
    {"NoCategoryColumn",
     [](const QString& p) { run(p, "ALTER TABLE IIS_Exam1 DROP COLUMN catid"); },
     {"no column catid", "IIS_Exam1"}},
    {"NoExhibitColumn",
     [](const QString& p) { run(p, "ALTER TABLE IIS_Exam1 DROP COLUMN diagram1"); },
     {"no column diagram1", "IIS_Exam1"}},
    {"NoDrawPositionColumn",
     [](const QString& p) { run(p, "ALTER TABLE tblRandom DROP COLUMN sl_no"); },
     {"no column sl_no", "tblRandom"}},
    {"NoPrimaryKey", dropPrimaryKey, {"no index primaryKey", "IIS_Exam1"}},
};

class UnusableBankTest : public FaultTest, public ::testing::WithParamInterface<Damage> {
protected:
    // A bank in the middle of its life, with a shown answer and scores too, so that any
    // write would show.
    void SetUp() override {
        FaultTest::SetUp();
        writeBankInUse();
        alterBank([](TestBank& bank) {
            bank.exec(QStringLiteral("INSERT INTO showans (id) VALUES (200003)"));
            bank.exec(QStringLiteral("INSERT INTO cat_scores (Cat_total, Cat_correct, "
                                     "cat_scores) VALUES ('8', '6', '75')"));
        });
        GetParam().apply(bankPath());
        before = BankSnapshot::take(bankPath());
        startProgram();
    }

    bool saidWhatIsWrong() {
        bool all = true;
        for (const char* piece : GetParam().said)
            all = all && saidWith({schema::kBankFileName, QString::fromLatin1(piece)});
        return all;
    }

    void expectBankUnchanged() {
        Forms::discardAll(); // every connection of the program closed
        settle();
        EXPECT_TRUE(BankSnapshot::take(bankPath()) == before);
    }

    BankSnapshot before;
};

TEST_P(UnusableBankTest, ThePracticeExamDoesNotStartAndTheBankIsLeftAsItWas) {
    EXPECT_FALSE(launchExam(1));
    EXPECT_TRUE(saidWhatIsWrong()) << messageLog().toStdString();
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    EXPECT_TRUE(visible(windows::Form1));
    EXPECT_EQ(session().QuestionNumber, 0);
    expectProgramRunning();

    // The candidate may try again: the same message, nothing started, nothing changed.
    desktop().messages.clear();
    EXPECT_FALSE(launchExam(1));
    EXPECT_TRUE(saidWhatIsWrong()) << messageLog().toStdString();
    expectProgramRunning();
    expectBankUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Faults, UnusableBankTest, ::testing::ValuesIn(kUnusableBanks),
                         [](const auto& test) { return std::string(test.param.name); });

// The review reads only the answer key table: it opens over every other damage and says
// so over these, with no question shown.
const Damage kUnreviewableBanks[] = {
    kUnusableBanks[0],
    kUnusableBanks[1],
    kUnusableBanks[2],
    kUnusableBanks[3],
    kUnusableBanks[5],
    {"NoKeyColumn",
     [](const QString& p) { run(p, "ALTER TABLE IIS_Exam11 DROP COLUMN correctanswer2"); },
     {"no column correctanswer2", "IIS_Exam11"}},
    {"NoExplanationColumn",
     [](const QString& p) { run(p, "ALTER TABLE IIS_Exam11 DROP COLUMN explanation"); },
     {"no column explanation", "IIS_Exam11"}},
};

class UnreviewableBankTest : public UnusableBankTest {};

TEST_P(UnreviewableBankTest, TheReviewSaysSoShowsNoQuestionAndEndsAsUsual) {
    chooseReview(1);
    EXPECT_TRUE(saidWhatIsWrong()) << messageLog().toStdString();
    ASSERT_TRUE(visible(windows::Form11));
    for (const char* box : {"Text1", "text2(0)", "text2(1)", "Text3"}) {
        if (auto* line = control<QLineEdit>(windows::Form11, box))
            EXPECT_TRUE(line->text().isEmpty()) << box;
        else
            EXPECT_TRUE(control<QPlainTextEdit>(windows::Form11, box)->toPlainText().isEmpty())
                << box;
    }
    for (const char* button : {"CmdNextQ", "cmdPrevQ", "Picture1"})
        EXPECT_TRUE(press(windows::Form11, button)) << button;
    passSeconds(3);
    EXPECT_TRUE(press(windows::Form11, "cmdEnd"));
    EXPECT_TRUE(visible(windows::Form1));
    EXPECT_FALSE(visible(windows::Form11));
    expectProgramRunning();
    expectBankUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Faults, UnreviewableBankTest, ::testing::ValuesIn(kUnreviewableBanks),
                         [](const auto& test) { return std::string(test.param.name); });

// Damage that only the splash meets: the exam goes on.
TEST_F(FaultTest, WithoutTestInformationTheSplashIsEmptyAndTheExamStillStarts) {
    writeFullBank();
    alterBank([](TestBank& bank) { bank.exec(QStringLiteral("DROP TABLE [Test Information]")); });
    startProgram();
    chooseExam(1);
    EXPECT_TRUE(saidWith({schema::kBankFileName, QStringLiteral("no table Test Information")}))
        << messageLog().toStdString();
    ASSERT_TRUE(visible(windows::frmSplash));
    EXPECT_TRUE(control<QLineEdit>(windows::frmSplash, "Text1")->text().isEmpty());
    press(windows::frmSplash, "Command1");
    press(windows::Dialog, "OKButton");
    EXPECT_TRUE(visible(windows::Form211));
    EXPECT_EQ(desktop().messages.size(), 1U) << messageLog().toStdString();
    expectProgramRunning();
}

// Fewer questions than an exam draws: the draw's own message, then an exam window
// without a question that End Exam leaves for the main window, nothing scored.
TEST_F(FaultTest, FewerThan71QuestionsSaysSoAndTheEmptyExamEndsInTheMainWindow) {
    writeFullBank();
    alterBank([](TestBank& bank) {
        bank.exec(QStringLiteral("DELETE FROM IIS_Exam1 WHERE ID = 100071"));
        bank.exec(QStringLiteral("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 200001)"));
        bank.setMarks(1, 100005, {1, 0, 0, 1});
    });
    const BankSnapshot sheetsBefore = BankSnapshot::take(bankPath(), {QStringLiteral("tblRandom")});
    startProgram();

    ASSERT_TRUE(launchExam(1));
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_EQ(desktop().messages[0].text,
              QStringLiteral("Request is greated than the total number of records."));
    EXPECT_EQ(desktop().messages[0].title, kDefaultTitle);
    EXPECT_EQ(desktop().messages[0].buttons, platform::Desktop::Buttons::Ok);
    EXPECT_TRUE(control<QLineEdit>(windows::Form211, "Text1")->text().isEmpty());
    EXPECT_TRUE(control<QPlainTextEdit>(windows::Form211, "text2(0)")->toPlainText().isEmpty());
    EXPECT_FALSE(control<QPushButton>(windows::Form211, "CmdNextQ")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(windows::Form211, "Command1")->isEnabled());
    press(windows::Form211, "CmdNextQ");
    press(windows::Form211, "Command1");
    passSeconds(10);

    press(windows::Form211, "cmdEndExam");
    settle();
    EXPECT_FALSE(Forms::isLoaded(windows::Form211));
    EXPECT_FALSE(Forms::isLoaded(windows::Form3));
    EXPECT_TRUE(visible(windows::Form1));
    EXPECT_EQ(session().ExamMode(), 0);
    EXPECT_EQ(desktop().messages.size(), 1U) << messageLog().toStdString();
    expectProgramRunning();

    Forms::discardAll();
    settle();
    // The draw emptied tblRandom, as a refused draw does; nothing else changed.
    EXPECT_EQ(TestBank::open(bankPath()).count(QStringLiteral("tblRandom")), 0);
    EXPECT_TRUE(BankSnapshot::take(bankPath(), {QStringLiteral("tblRandom")}) == sheetsBefore);
}

// The score sheet has ten category places: a bank with none or eleven still gives the
// score, says why the sections are missing, stores no category row, and Exit works.
class CategoryCountTest : public FaultTest, public ::testing::WithParamInterface<int> {};

TEST_P(CategoryCountTest, TheSheetShowsTheScoreAndSaysWhyTheSectionsAreMissing) {
    writeFullBank();
    alterBank([](TestBank& bank) {
        bank.exec(QStringLiteral("DELETE FROM cat"));
        for (int c = 0; c < GetParam(); ++c)
            bank.exec(QStringLiteral("INSERT INTO cat VALUES (%1, 'Category %1')").arg(c));
    });
    startProgram();
    ASSERT_TRUE(launchExam(1));
    const int id = shownId();
    ASSERT_TRUE(markChoice(2));
    press(windows::Form211, "cmdEndExam");

    ASSERT_TRUE(visible(windows::Form3));
    const QString expected = GetParam() == 0
                                 ? QStringLiteral("lists no categories")
                                 : QStringLiteral("lists %1 categories").arg(GetParam());
    EXPECT_TRUE(saidWith({expected})) << messageLog().toStdString();
    EXPECT_TRUE(control<QLabel>(windows::Form3, "lblScoreObtained")
                    ->text()
                    .endsWith(QStringLiteral("/1000")));
    TestBank bank = TestBank::open(bankPath());
    EXPECT_EQ(bank.count(QStringLiteral("cat_scores")), 0);
    EXPECT_EQ(bank.marks(1, id), (std::vector<int>{0, 1, 0, 0}));

    press(windows::Form3, "CmdExit");
    settle();
    EXPECT_TRUE(visible(windows::Form1));
    EXPECT_EQ(bank.marks(1, id), (std::vector<int>{0, 0, 0, 0}));
    expectProgramRunning();
}

INSTANTIATE_TEST_SUITE_P(Faults, CategoryCountTest, ::testing::Values(0, 11), [](const auto& test) {
    return test.param == 0 ? std::string("NoCategories") : std::string("ElevenCategories");
});

} // namespace
