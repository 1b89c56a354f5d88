// The progress history when things go wrong: a bank made before it, a bank that cannot be
// written, an attempt that could not be scored, and a history that is damaged or was
// written by a newer version. The score sheet always shows its result and the exams run
// on; the history takes an attempt whole or not at all, and the candidate is told once.
#include "ProgressTest.h"

#include "data/Schema.h"

#include <QtCharts/QChartView>

using namespace progress_test;

namespace {

class ProgressFaultTest : public ProgressTest {
protected:
    qlonglong historyTableCount() {
        return bank
            ->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                    "AND name LIKE 'progress_%'"))
            .toLongLong();
    }

    // The messages shown so far, for failure output.
    std::string messageLog() {
        QStringList lines;
        for (const auto& message : desktop().messages)
            lines << QStringLiteral("[%1] %2").arg(message.title, message.text);
        return lines.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(ProgressFaultTest, ABankMadeBeforeTheHistoryGetsItWithItsFirstAttempt) {
    arrangeExam(1, 2);
    for (const QString& table :
         {QStringLiteral("progress_drill_answers"), QStringLiteral("progress_answers"),
          QStringLiteral("progress_categories"), QStringLiteral("progress_attempts"),
          QStringLiteral("progress_version")})
        bank->exec(QStringLiteral("DROP TABLE %1").arg(table));
    ASSERT_EQ(historyTableCount(), 0);

    // Opening the window only reads: an empty history, no tables made.
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->showing(), progress::frmProgress::Showing::Empty);
    QTest::mouseClick(part<QPushButton>(window, "cmdClose"), Qt::LeftButton);
    settle();
    EXPECT_EQ(historyTableCount(), 0);

    markExam(1, 17);
    takeExam(1, QStringLiteral("Ada"), 42);
    EXPECT_TRUE(desktop().messages.empty()) << messageLog();
    EXPECT_EQ(historyTableCount(), 5);
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT version FROM progress_version")).toInt(),
              history::kFormatVersion);
    EXPECT_EQ(count(QStringLiteral("progress_attempts")), 1);
    EXPECT_EQ(count(QStringLiteral("progress_categories")), 2);
    EXPECT_EQ(count(QStringLiteral("progress_answers")), 71);

    window = openProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->showing(), progress::frmProgress::Showing::History);
    ASSERT_EQ(shownAttempts(window).size(), 1U);
    EXPECT_EQ(shownAttempts(window)[0][3], QStringLiteral("760/1000"));
}

// The bank refuses the write (another program, a write-protected disk): the score sheet
// shows the result and says once, in the offer to store again, that the attempt is not in
// the history either. Nothing of it is there until the store goes through, then once.
TEST_F(ProgressFaultTest, AnAttemptThatCannotBeStoredIsAddedOnlyWhenItIs) {
    arrangeExam(1, 2);
    markExam(1, 4);
    bank->exec(QStringLiteral("CREATE TRIGGER no_clear BEFORE DELETE ON cat_scores "
                              "BEGIN SELECT RAISE(ABORT, 'disk is write-protected'); END"));
    bank->exec(QStringLiteral(
        "INSERT INTO cat_scores (Cat_total, Cat_correct, cat_scores) VALUES ('1', '1', '100')"));
    platform::Form* sheet = takeExam(1, QStringLiteral("Ada"), 20, false);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("lblScoreObtained"))->text(),
              QStringLiteral("943/1000"));
    ASSERT_EQ(desktop().messages.size(), 1U) << messageLog();
    EXPECT_EQ(desktop().messages[0].buttons, platform::Desktop::Buttons::RetryCancel);
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("progress history")));
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("write-protected")));
    EXPECT_EQ(count(QStringLiteral("progress_attempts")), 0);
    EXPECT_EQ(count(QStringLiteral("progress_answers")), 0);

    // Once the bank takes writes again, Exit stores the result and the attempt, once.
    bank->exec(QStringLiteral("DROP TRIGGER no_clear"));
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("CmdExit")), Qt::LeftButton);
    settle();
    EXPECT_EQ(desktop().messages.size(), 1U) << messageLog();
    EXPECT_FALSE(Forms::isLoaded(windows::Form3));
    EXPECT_EQ(count(QStringLiteral("progress_attempts")), 1);
    EXPECT_EQ(count(QStringLiteral("progress_categories")), 2);
    EXPECT_EQ(count(QStringLiteral("progress_answers")), 71);
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT score FROM progress_attempts")).toInt(), 943);
}

// A score sheet that could not work the score out keeps nothing, whether the candidate
// stays or leaves.
TEST_F(ProgressFaultTest, AnAttemptNeverScoredAddsNothing) {
    arrangeExam(1, 2);
    markExam(1, 4);
    bank->exec(QStringLiteral("ALTER TABLE IIS_Exam11 RENAME TO IIS_Exam11_away"));
    session().CandidateName = QStringLiteral("Ada");
    session().startPracticeExam(1);
    platform::Form* sheet = Forms::show(windows::Form3);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(desktop().messages.size(), 1U) << messageLog();
    EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("lblScoreObtained"))->text().isEmpty());
    desktop().messageAnswers = {platform::Desktop::Button::No};
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("CmdExit")), Qt::LeftButton);
    settle();
    EXPECT_FALSE(Forms::isLoaded(windows::Form3));
    EXPECT_EQ(count(QStringLiteral("progress_attempts")), 0);
    EXPECT_EQ(count(QStringLiteral("progress_answers")), 0);
}

struct Damage {
    const char* name;
    const char* sql;
    const char* said; // what the messages name besides the progress history
    bool readable;    // the window can still show the history
};

void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

const Damage kDamages[] = {
    {"NoAnswersTable", "DROP TABLE progress_answers", "no table progress_answers", false},
    {"NoColumn", "ALTER TABLE progress_categories DROP COLUMN percent", "no column percent", false},
    {"NoVersionRow", "DELETE FROM progress_version", "version row is missing", false},
    {"VersionNotANumber", "UPDATE progress_version SET version = 'x'", "not a version", false},
    {"NewerVersion", "UPDATE progress_version SET version = 4", "newer version", false},
    {"AttemptsRefused",
     "CREATE TRIGGER no_attempts BEFORE INSERT ON progress_attempts "
     "BEGIN SELECT RAISE(ABORT, 'history is write-protected'); END",
     "history is write-protected", true},
};

class DamagedHistoryTest : public ProgressFaultTest,
                           public ::testing::WithParamInterface<Damage> {};

// The exam runs and its result is stored as ever; the attempt stays out of a history that
// cannot take it, the sheet says so once, and the Progress window names the fault and
// offers nothing that writes.
TEST_P(DamagedHistoryTest, TheExamsRunAndTheWindowSaysWhatIsWrong) {
    const Damage& damage = GetParam();
    arrangeExam(2, 3);
    markExam(2, 0);
    takeExam(2, QStringLiteral("Ada"), 10); // one attempt before the damage
    ASSERT_TRUE(desktop().messages.empty()) << messageLog();
    bank->exec(QString::fromLatin1(damage.sql));
    const auto attempts = [this] {
        return bank->scalar(QStringLiteral("SELECT count(*) FROM progress_attempts")).toLongLong();
    };
    const qlonglong before = attempts();

    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        desktop().messages.clear();
        markExam(2, 18);
        platform::Form* sheet = takeExam(2, QStringLiteral("Ada"), 30, false);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("lblScoreObtained"))->text(),
                  QStringLiteral("746/1000"));
        EXPECT_EQ(bank->categoryScores().size(), 3U);
        ASSERT_EQ(desktop().messages.size(), 1U) << messageLog();
        const platform::Desktop::Message& told = desktop().messages[0];
        EXPECT_EQ(told.title, QStringLiteral("Corvanti"));
        EXPECT_EQ(told.buttons, platform::Desktop::Buttons::Ok);
        EXPECT_TRUE(
            told.text.contains(QStringLiteral("could not be added to the progress history")))
            << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(QString::fromLatin1(damage.said)))
            << told.text.toStdString();
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("CmdExit")),
                          Qt::LeftButton);
        settle();
        EXPECT_EQ(desktop().messages.size(), 1U) << messageLog();
        EXPECT_FALSE(Forms::isLoaded(windows::Form3));
        // The marks were cleared as after every attempt.
        EXPECT_EQ(bank->marks(2, questions.at(2)[0].id), (std::vector<int>{0, 0, 0, 0}));
    }
    EXPECT_EQ(attempts(), before);

    desktop().messages.clear();
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(desktop().messages.empty()) << messageLog();
    if (damage.readable) {
        EXPECT_EQ(window->showing(), progress::frmProgress::Showing::History);
        EXPECT_EQ(shownAttempts(window).size(), 1U);
        return;
    }
    EXPECT_EQ(window->showing(), progress::frmProgress::Showing::Unusable);
    auto* status = part<QLabel>(window, "lblStatus");
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(status->text().contains(QString::fromLatin1(damage.said)))
        << status->text().toStdString();
    EXPECT_TRUE(status->text().contains(QStringLiteral("progress history")));
    EXPECT_EQ(window->findChild<QChartView*>(), nullptr);
    EXPECT_FALSE(part<QTableView>(window, "grdAttempts")->isVisible());
    EXPECT_FALSE(part<QPushButton>(window, "cmdExport")->isEnabled());
    EXPECT_FALSE(part<QPushButton>(window, "cmdClearHistory")->isEnabled());
    // Clicked all the same, they do nothing.
    QTest::mouseClick(part<QPushButton>(window, "cmdClearHistory"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>(window, "cmdExport"), Qt::LeftButton);
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_TRUE(desktop().saveDialogs.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedHistoryTest, ::testing::ValuesIn(kDamages),
                         [](const auto& test) { return std::string(test.param.name); });

// A bank that cannot be read at all: the window says so instead of showing anything.
TEST_F(ProgressFaultTest, AMissingBankIsNamedInTheWindow) {
    bank.reset();
    QFile::remove(schema::kBankFileName);
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->showing(), progress::frmProgress::Showing::Unusable);
    EXPECT_TRUE(part<QLabel>(window, "lblStatus")->text().contains(QStringLiteral("not found")));
    EXPECT_FALSE(part<QPushButton>(window, "cmdClearHistory")->isEnabled());
    EXPECT_TRUE(desktop().messages.empty());
}

// A bank the builder makes holds the history's tables, empty, with this version's row.
TEST_F(ProgressFaultTest, TheBankBuilderMakesTheTablesEmpty) {
    bank.reset();
    testing_support::makeBank(workDir(), testing_support::BankRecipe::fixture());
    TestBank built = TestBank::open(schema::kBankFileName);
    for (const char* table : {"progress_attempts", "progress_categories", "progress_answers"})
        EXPECT_EQ(built.count(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(built.scalar(QStringLiteral("SELECT part || ' ' || version FROM progress_version"))
                  .toString(),
              QStringLiteral("history %1").arg(history::kFormatVersion));
    EXPECT_EQ(built.count(QStringLiteral("progress_version")), 1);
}

TEST(HistoryCsvTest, FieldsAreQuotedWhereRfc4180AsksForIt) {
    struct Case {
        QString field;
        QByteArray written;
    };
    const Case cases[] = {
        {QStringLiteral("plain"), "plain"},
        {QString(), ""},
        {QStringLiteral("a, b"), "\"a, b\""},
        {QStringLiteral("say \"hi\""), "\"say \"\"hi\"\"\""},
        {QStringLiteral("two\nlines"), "\"two\nlines\""},
        {QStringLiteral("cr\rhere"), "\"cr\rhere\""},
        {QStringLiteral(" spaced "), " spaced "},
        {QStringLiteral("Zoë 山田"), "Zo\xc3\xab \xe5\xb1\xb1\xe7\x94\xb0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(history::csvRecord({c.field}), c.written + "\r\n") << c.field.toStdString();
    }
    EXPECT_EQ(history::csvRecord({QStringLiteral("a"), QString(), QStringLiteral("c,d")}),
              QByteArray("a,,\"c,d\"\r\n"));
    EXPECT_EQ(history::durationText(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(history::durationText(5400), QStringLiteral("01:30:00"));
    EXPECT_EQ(history::durationText(32767), QStringLiteral("09:06:07"));
}

// A field that a spreadsheet would take for a formula is written with an apostrophe in
// front, so that it shows as text; the apostrophe comes before any quoting.
TEST(HistoryCsvTest, FieldsThatWouldReadAsFormulasAreWrittenAsText) {
    struct Case {
        QString field;
        QByteArray written;
    };
    const Case cases[] = {
        {QStringLiteral("=HYPERLINK(\"http://x\")"), "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {QStringLiteral("=1+2"), "'=1+2"},
        {QStringLiteral("+44 20"), "'+44 20"},
        {QStringLiteral("-2+3"), "'-2+3"},
        {QStringLiteral("@SUM(A1)"), "'@SUM(A1)"},
        {QStringLiteral("\t=1"), "'\t=1"},
        {QStringLiteral("\r=1"), "\"'\r=1\""},
        {QStringLiteral("=a,b"), "\"'=a,b\""},
        {QStringLiteral("'quoted"), "'quoted"},
        {QStringLiteral("a=b"), "a=b"},
        {QStringLiteral(" =1"), " =1"},
        {QStringLiteral("\n=1"), "\"\n=1\""},
        {QStringLiteral("750"), "750"},
        {QString(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history::csvField(c.field), c.written) << c.field.toStdString();
}

} // namespace
