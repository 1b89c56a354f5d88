// The question bank in use by another program or protected against writing: a second
// copy of the program holding its lock, a read-only file, a read-only folder. The program
// waits a moment for a lock, then says clearly what stops it; nothing is half written,
// and once the bank is free the same step works.
#include "FaultTest.h"
#include "PermissionsHold.h"
#include "session/Windows.h"

#include "data/History.h"
#include "results/Scoring.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include <QStandardPaths>

#include <algorithm>
#include <set>

#include <pwd.h>
#include <unistd.h>

using namespace fault_test;
using testing_support::PermissionsHold;
using testing_support::TestBank;

namespace {

// Whether a file can be opened for writing, or a file created in a folder, right now.
bool canWrite(const QString& path) {
    if (QFileInfo(path).isDir()) {
        QFile probe(QDir(path).filePath(QStringLiteral(".write-probe")));
        const bool created = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return created;
    }
    QFile file(path);
    return file.open(QIODevice::ReadWrite);
}

class BankInUseTest : public FaultTest {
protected:
    void SetUp() override {
        FaultTest::SetUp();
        writeBankInUse();
    }

    // Exam > practice exam #1 is refused with a message naming the bank and the reason;
    // the main window is back and the program runs on.
    void expectExamRefusedWith(const QString& reason) {
        EXPECT_FALSE(launchExam(1));
        EXPECT_TRUE(saidWith({schema::kBankFileName, reason})) << messageLog().toStdString();
        EXPECT_FALSE(Forms::isLoaded(windows::Form211));
        EXPECT_TRUE(visible(windows::Form1));
        expectProgramRunning();
    }

    void TearDown() override {
        for (QProcess* process : {&holder, &secondCopy}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
        FaultTest::TearDown();
    }

    // Another program takes the bank's lock and holds it (for the milliseconds given, or
    // with 0 until release()).
    void holdLock(const char* kind, int milliseconds = 0) {
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holder.start(helperProgram("bank_lock_holder"),
                     {bankPath(), QString::fromLatin1(kind), QString::number(milliseconds)});
        const QString ready = awaitLine(holder);
        ASSERT_EQ(ready, QStringLiteral("READY"));
    }
    void release() {
        holder.write("\n");
        holder.closeWriteChannel();
        ASSERT_EQ(awaitLine(holder), QStringLiteral("RELEASED"));
        ASSERT_TRUE(holder.waitForFinished(10000));
    }

    std::vector<int> storedMarks(int exam, int id) {
        return TestBank::open(bankPath()).marks(exam, id);
    }

    // What the score sheet should show and store for an attempt.
    struct ExpectedSheet {
        QString score;
        QString verdict;
        // Per category: the total, the correct count and the percentage, as cat_scores
        // stores them.
        std::vector<QStringList> categoryRows;
    };

    // The candidate answers `count` questions of the running exam as the key says, moving
    // on after each; every other question stays wrong (no marks, or the mark the bank
    // was left with, which is not the key's). Returns what the sheet should show.
    ExpectedSheet answerCorrectly(int count) {
        const bankbuilder::Bank content = testing_support::generatedContent(71, 9);
        const std::vector<bankbuilder::Question>& questions = content.exams[0];
        std::set<int> right;
        for (int q = 0; q < count; ++q) {
            const int id = shownId();
            const auto question = std::find_if(questions.begin(), questions.end(),
                                               [id](const auto& each) { return each.id == id; });
            if (question == questions.end())
                break;
            for (int k = 1; k <= 4; ++k) {
                if (choiceControl(k)->isChecked() != question->correct[static_cast<size_t>(k - 1)])
                    markChoice(k);
            }
            right.insert(id);
            press(windows::Form211, "CmdNextQ");
        }
        ExpectedSheet expected;
        const int obtained = scoring::score(71, 71 - static_cast<int>(right.size()));
        expected.score = scoring::onScoreScale(obtained);
        expected.verdict = scoring::verdict(scoring::passed(obtained, 750)).text;
        std::vector<int> totals(content.categories.size());
        std::vector<int> correct(content.categories.size());
        for (const bankbuilder::Question& question : questions) {
            const auto category = static_cast<size_t>(question.category);
            ++totals[category];
            correct[category] += static_cast<int>(right.count(question.id));
        }
        for (size_t i = 0; i < totals.size(); ++i)
            expected.categoryRows.push_back(
                {QString::number(totals[i]), QString::number(correct[i]),
                 QString::number(scoring::percentCorrect(correct[i], totals[i]))});
        return expected;
    }

    // The right grid of the score sheet: each row's correct count and percentage.
    static std::vector<QStringList> shownBreakdown() {
        std::vector<QStringList> rows;
        auto* grid = control<QTableWidget>(windows::Form3, "DBGrid2");
        for (int r = 0; grid != nullptr && r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            rows.push_back(cells);
        }
        return rows;
    }
    static std::vector<QStringList> breakdownOf(const std::vector<QStringList>& categoryRows) {
        std::vector<QStringList> rows;
        for (const QStringList& row : categoryRows)
            rows.push_back({row[1], row[2]});
        return rows;
    }

    std::vector<QStringList> storedCategoryScores() {
        return TestBank::open(bankPath()).categoryScores();
    }

    // Every mark of exam 1's answer sheet.
    std::vector<QVariant> answerSheet() {
        return TestBank::open(bankPath())
            .column(QStringLiteral("SELECT ID || ':' || correctanswer1 || correctanswer2 || "
                                   "correctanswer3 || correctanswer4 FROM IIS_Exam1 ORDER BY ID"));
    }

    // The last program to close the bank takes its log files away with it.
    void closeCleanly() {
        TestBank::open(bankPath());
        ASSERT_FALSE(QFile::exists(bankPath() + QStringLiteral("-wal")));
        ASSERT_FALSE(QFile::exists(bankPath() + QStringLiteral("-shm")));
    }

    QProcess holder;
    QProcess secondCopy;
};

// ---------------------------------------------------------------------------------------
// Another copy of the program holding the bank.

TEST_F(BankInUseTest, ABankLockedByAnotherCopyIsWaitedForThenReportedAndTheExamStartsOnceFree) {
    const BankSnapshot before = BankSnapshot::take(bankPath());
    holdLock("exclusive");
    startProgram();

    expectExamRefusedWith(QStringLiteral("in use by another program"));

    release();
    Forms::discardAll();
    settle();
    EXPECT_TRUE(BankSnapshot::take(bankPath()) == before);
    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));

    // The other copy has let go: the same choice starts the exam.
    desktop().messages.clear();
    startProgram();
    EXPECT_TRUE(launchExam(1)) << messageLog().toStdString();
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
}

TEST_F(BankInUseTest, AMarkThatCannotBeStoredForALockStaysOnItsQuestionUntilItCanBe) {
    startProgram();
    ASSERT_TRUE(launchExam(1));
    const int id = shownId();
    // The bank is in the middle of its life: one question of exam 1 holds marks of an
    // earlier attempt, and it is the first drawn once in 71 draws.
    const std::vector<int> storedBefore = storedMarks(1, id);
    ASSERT_TRUE(markChoice(3));
    const std::vector<int> marked = shownMarks();

    holdLock("write");
    press(windows::Form211, "CmdNextQ");
    EXPECT_TRUE(saidWith({schema::kBankFileName, QStringLiteral("in use by another program")}))
        << messageLog().toStdString();
    // The candidate is still on the question, the mark still ticked and not yet stored.
    EXPECT_EQ(shownId(), id);
    EXPECT_EQ(control<QLabel>(windows::Form211, "LblRec_Count")->text(), QStringLiteral("1"));
    EXPECT_EQ(storedMarks(1, id), storedBefore);

    release();
    desktop().messages.clear();
    press(windows::Form211, "CmdNextQ");
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    EXPECT_NE(shownId(), id);
    EXPECT_EQ(marked[2], 1);
    EXPECT_EQ(storedMarks(1, id), marked);
    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
}

TEST_F(BankInUseTest, ALockHeldForAMomentIsWaitedOutWithoutAMessage) {
    startProgram();
    ASSERT_TRUE(launchExam(1));
    const int id = shownId();
    ASSERT_TRUE(markChoice(2));
    holdLock("write", 400); // well inside the program's wait of two seconds
    press(windows::Form211, "CmdNextQ");
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    EXPECT_NE(shownId(), id);
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(awaitLine(holder), QStringLiteral("RELEASED"));
}

TEST_F(BankInUseTest, AScoreSheetOverALockedBankSaysSoAndTheMarksStay) {
    startProgram();
    ASSERT_TRUE(launchExam(1));
    const int id = shownId();
    ASSERT_TRUE(markChoice(2));
    press(windows::Form211, "CmdNextQ"); // stored; nothing is pending at the end

    holdLock("write");
    press(windows::Form211, "cmdEndExam");
    ASSERT_TRUE(visible(windows::Form3));
    EXPECT_TRUE(saidWith({schema::kBankFileName, QStringLiteral("in use by another program")}))
        << messageLog().toStdString();
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(TestBank::open(bankPath()).count(QStringLiteral("cat_scores")), 0);
    expectProgramRunning();

    release();
    press(windows::Form3, "CmdExit");
    EXPECT_TRUE(visible(windows::Form1));
    // Exit stored the breakdown that was still owed before it cleared the marks.
    EXPECT_EQ(TestBank::open(bankPath()).count(QStringLiteral("cat_scores")), 9);
    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
    expectProgramRunning();
}

TEST_F(BankInUseTest, AnExamEndedWhileAnotherProgramWritesShowsItsScoreAndKeepsItsMarks) {
    startProgram();
    ASSERT_TRUE(launchExam(1));
    const ExpectedSheet expected = answerCorrectly(5);

    holdLock("write");
    press(windows::Form211, "cmdEndExam"); // the offer to store again is declined (its default)
    ASSERT_TRUE(visible(windows::Form3));
    EXPECT_EQ(control<QLabel>(windows::Form3, "lblScoreObtained")->text(), expected.score);
    EXPECT_EQ(control<QLabel>(windows::Form3, "Label1")->text(), expected.verdict);
    EXPECT_EQ(shownBreakdown(), breakdownOf(expected.categoryRows));
    ASSERT_EQ(desktop().messages.size(), 1U) << messageLog().toStdString();
    const platform::Desktop::Message& offer = desktop().messages[0];
    EXPECT_EQ(offer.buttons, platform::Desktop::Buttons::RetryCancel);
    EXPECT_TRUE(saidWith({schema::kBankFileName, QStringLiteral("in use by another program")}));
    EXPECT_TRUE(storedCategoryScores().empty());
    const std::vector<QVariant> marks = answerSheet();

    // Exit cannot store the result either: it says why and, by default, stays.
    press(windows::Form3, "CmdExit");
    ASSERT_EQ(desktop().messages.size(), 2U) << messageLog().toStdString();
    EXPECT_EQ(desktop().messages[1].buttons, platform::Desktop::Buttons::YesNo);
    EXPECT_TRUE(desktop().messages[1].text.contains(QStringLiteral("practice exam #1")));
    EXPECT_TRUE(desktop().messages[1].text.contains(QStringLiteral("in use by another program")));
    EXPECT_TRUE(visible(windows::Form3));
    EXPECT_EQ(answerSheet(), marks);

    // No leaves for the main window; the marks stay in the bank.
    desktop().messageAnswers = {platform::Desktop::Button::No};
    press(windows::Form3, "CmdExit");
    EXPECT_TRUE(visible(windows::Form1));
    EXPECT_FALSE(Forms::isLoaded(windows::Form3));
    release();
    EXPECT_EQ(answerSheet(), marks);
    EXPECT_TRUE(storedCategoryScores().empty());
    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
    expectProgramRunning();
}

TEST_F(BankInUseTest, RetryOnceTheOtherProgramHasLetGoStoresTheBreakdown) {
    startProgram();
    ASSERT_TRUE(launchExam(1));
    const ExpectedSheet expected = answerCorrectly(4);

    holdLock("write");
    desktop().whileMessageShown = [this](const platform::Desktop::Message& message) {
        if (message.buttons == platform::Desktop::Buttons::RetryCancel &&
            holder.state() != QProcess::NotRunning)
            release();
    };
    desktop().messageAnswers = {platform::Desktop::Button::Retry};
    press(windows::Form211, "cmdEndExam");
    desktop().whileMessageShown = nullptr;
    ASSERT_TRUE(visible(windows::Form3));
    EXPECT_EQ(desktop().messages.size(), 1U) << messageLog().toStdString();
    EXPECT_EQ(control<QLabel>(windows::Form3, "lblScoreObtained")->text(), expected.score);
    EXPECT_EQ(storedCategoryScores(), expected.categoryRows);
    EXPECT_EQ(shownBreakdown(), breakdownOf(expected.categoryRows));

    press(windows::Form3, "CmdExit");
    EXPECT_TRUE(visible(windows::Form1));
    for (const QVariant& row : answerSheet())
        EXPECT_TRUE(row.toString().endsWith(QStringLiteral(":0000")))
            << row.toString().toStdString();
    expectProgramRunning();
}

TEST_F(BankInUseTest, TwoCopiesTakingExamsAtOnceKeepEveryMarkAndTheBankSound) {
    secondCopy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    secondCopy.start(helperProgram("exam_crash_child"), {workDir(), QStringLiteral("1")});
    const QString ready = awaitLine(secondCopy);
    ASSERT_TRUE(ready.startsWith(QStringLiteral("READY "))) << ready.toStdString();
    const int theirs = ready.split(QLatin1Char(' '))[1].toInt();

    // This copy takes exam 2 meanwhile, marks its first question and moves on.
    startProgram();
    ASSERT_TRUE(launchExam(2)) << messageLog().toStdString();
    const int ours = shownId();
    ASSERT_TRUE(markChoice(4));
    press(windows::Form211, "CmdNextQ");
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();

    EXPECT_EQ(storedMarks(1, theirs), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(storedMarks(2, ours), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
    secondCopy.kill();
    ASSERT_TRUE(secondCopy.waitForFinished(10000));
    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
    EXPECT_EQ(storedMarks(1, theirs), (std::vector<int>{1, 0, 0, 0}));
}

// ---------------------------------------------------------------------------------------
// A bank that cannot be written.

TEST_F(BankInUseTest, AReadOnlyBankCanBeReviewedButStartsNoExam) {
    const BankSnapshot before = BankSnapshot::take(bankPath());
    closeCleanly();
    ASSERT_TRUE(
        QFile::setPermissions(bankPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        PermissionsHold asAUser;
        if (canWrite(bankPath()))
            GTEST_SKIP() << "this process can write a read-only file";
        startProgram();
        expectExamRefusedWith(QStringLiteral("read-only"));

        // Reading needs no write: the review shows the first question.
        desktop().messages.clear();
        chooseReview(1);
        ASSERT_TRUE(visible(windows::Form11));
        EXPECT_EQ(control<QLineEdit>(windows::Form11, "Text1")->text(), QStringLiteral("100001"));
        press(windows::Form11, "cmdEnd");
        EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
        Forms::discardAll();
        settle();
    }
    QFile::setPermissions(bankPath(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(BankSnapshot::take(bankPath()) == before);
}

TEST_F(BankInUseTest, ABankInAReadOnlyFolderSaysSoAndIsLeftAsItWas) {
    const BankSnapshot before = BankSnapshot::take(bankPath());
    closeCleanly();
    const QFile::Permissions folder = QFileInfo(workDir()).permissions();
    ASSERT_TRUE(QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::ExeOwner));
    {
        PermissionsHold asAUser;
        if (canWrite(workDir())) {
            QFile::setPermissions(workDir(), folder);
            GTEST_SKIP() << "this process can write into a read-only folder";
        }
        startProgram();
        expectExamRefusedWith(QStringLiteral("read-only"));
        Forms::discardAll();
        settle();
    }
    QFile::setPermissions(workDir(), folder);
    EXPECT_TRUE(BankSnapshot::take(bankPath()) == before);
}

// ---------------------------------------------------------------------------------------
// Another user, who may read the bank but not write it or anything in its folder (a
// colleague's folder, a read-only share): the bank's log files cannot be made beside it.
// The program runs as that user, in a process of its own.

struct ReadOnlyPlace {
    const char* name;
    bool userOwnsBank; // the file is the user's own, only its folder is not
};

void PrintTo(const ReadOnlyPlace& place, std::ostream* os) {
    *os << place.name;
}

class ReadOnlyFolderTest : public BankInUseTest,
                           public ::testing::WithParamInterface<ReadOnlyPlace> {
protected:
    void TearDown() override {
        // Back to this process's own, so that the folder can be removed.
        QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ::chown(QFile::encodeName(bankPath()).constData(), ::getuid(), ::getgid());
        BankInUseTest::TearDown();
    }
};

TEST_P(ReadOnlyFolderTest, AnotherUserReviewsAndDrillsButTakesNoExamAndChangesNothing) {
    const passwd* user = ::getpwnam("nobody");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || user == nullptr || setpriv.isEmpty())
        GTEST_SKIP() << "needs root, the user nobody and setpriv to run as another user";

    // One attempt in the history, for the Progress window to list.
    alterBank([](TestBank& bank) {
        history::AttemptRecord attempt;
        attempt.exam = 1;
        attempt.candidate = QStringLiteral("Ada");
        attempt.endedAt = QDateTime::currentDateTime().addSecs(-3600);
        attempt.secondsUsed = 600;
        attempt.score = 800;
        attempt.passScore = 750;
        attempt.passed = true;
        sqlite::Transaction transaction(bank.database());
        ASSERT_EQ(history::recordAttempt(bank.database(), attempt), std::nullopt);
        transaction.commit();
    });
    // Taken first: the snapshot's reading leaves the log files behind, closing cleanly
    // removes them.
    const BankSnapshot before = BankSnapshot::take(bankPath());
    closeCleanly();
    const QByteArray bytes = testing_support::fileDigest(bankPath());
    const QStringList filesBefore = QDir(workDir()).entryList(QDir::Files | QDir::Hidden);

    // Readable and passable for everyone; writable only by this process's user.
    ASSERT_TRUE(QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther));
    ASSERT_TRUE(
        QFile::setPermissions(bankPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    if (GetParam().userOwnsBank) {
        ASSERT_EQ(::chown(QFile::encodeName(bankPath()).constData(), user->pw_uid, user->pw_gid),
                  0);
    }

    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(setpriv,
                 {QStringLiteral("--reuid=%1").arg(user->pw_uid),
                  QStringLiteral("--regid=%1").arg(user->pw_gid), QStringLiteral("--clear-groups"),
                  QStringLiteral("--inh-caps=-all"), helperProgram("read_only_reader"), workDir()});
    ASSERT_TRUE(reader.waitForFinished(120000));
    const QStringList lines =
        QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'));
    const auto said = [&lines](const QString& start) {
        for (const QString& line : lines) {
            if (line.startsWith(start + QLatin1Char(' ')))
                return line.mid(start.size() + 1);
        }
        return QStringLiteral("(nothing)");
    };
    const std::string all = lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(reader.exitCode(), 0) << all;
    ASSERT_TRUE(lines.contains(QStringLiteral("DONE"))) << all;

    // Every review shows its first question; Progress lists the attempt; the drill asks,
    // checks and says that its answers are not kept; nothing needed a message.
    EXPECT_EQ(said(QStringLiteral("REVIEW 1")), QStringLiteral("100001")) << all;
    EXPECT_EQ(said(QStringLiteral("REVIEW 2")), QStringLiteral("200001")) << all;
    EXPECT_EQ(said(QStringLiteral("REVIEW 3")), QStringLiteral("300001")) << all;
    EXPECT_TRUE(said(QStringLiteral("PROGRESS")).startsWith(QStringLiteral("History 1 |"))) << all;
    EXPECT_FALSE(said(QStringLiteral("SETUP")).contains(QStringLiteral("cannot"))) << all;
    const QString drill = said(QStringLiteral("DRILL"));
    EXPECT_FALSE(drill.startsWith(QStringLiteral(" |"))) << all; // a verdict was shown
    EXPECT_TRUE(drill.contains(QStringLiteral("not kept"))) << all;
    EXPECT_TRUE(drill.contains(QStringLiteral("read-only"))) << all;
    EXPECT_EQ(said(QStringLiteral("MESSAGES")), QStringLiteral("0 | ")) << all;
    // The exam is refused, saying why.
    const QString exam = said(QStringLiteral("EXAM"));
    EXPECT_TRUE(exam.startsWith(QStringLiteral("refused |"))) << all;
    EXPECT_TRUE(exam.contains(schema::kBankFileName)) << all;
    EXPECT_TRUE(exam.contains(QStringLiteral("read-only"))) << all;

    // Byte for byte as it was, and nothing beside it.
    EXPECT_EQ(testing_support::fileDigest(bankPath()), bytes);
    EXPECT_EQ(QDir(workDir()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    EXPECT_TRUE(BankSnapshot::take(bankPath()) == before);
}

const ReadOnlyPlace kReadOnlyPlaces[] = {
    {"BankAndFolderReadOnly", false},
    {"OwnBankInAReadOnlyFolder", true},
};

INSTANTIATE_TEST_SUITE_P(Places, ReadOnlyFolderTest, ::testing::ValuesIn(kReadOnlyPlaces),
                         [](const auto& place) { return std::string(place.param.name); });

} // namespace
