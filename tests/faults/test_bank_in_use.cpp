// The question bank in use by another program or protected against writing: a second
// copy of the program holding its lock, a read-only file, a read-only folder. The program
// waits a moment for a lock, then says clearly what stops it; nothing is half written,
// and once the bank is free the same step works.
#include "FaultTest.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace fault_test;
using testing_support::TestBank;

namespace {

// While it lives, this thread is refused writes that file permissions forbid, as an
// ordinary user is: root's power to override them is set aside (and taken up again).
class PermissionsHold {
public:
    PermissionsHold() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~PermissionsHold() {
        if (dropped_)
            syscall(SYS_capset, &header_, saved_);
    }
    PermissionsHold(const PermissionsHold&) = delete;
    PermissionsHold& operator=(const PermissionsHold&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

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
    EXPECT_EQ(integrityCheck(bankPath()), QStringLiteral("ok"));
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

} // namespace
