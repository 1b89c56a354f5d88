// One running copy per question bank, with the real program started as a user starts it:
// a second start on the same bank ends with a message and brings the running copy
// forward; a start on another bank runs; a copy killed with SIGKILL leaves nothing that
// blocks the next start; and of copies started at the same moment exactly one runs.
//
// The copies run offscreen and unattended: they answer their message boxes at once and
// tell on standard error what they showed, answered and brought forward. Which window a
// request brings forward is checked in this process.
#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestPaths.h"

#include "data/Schema.h"
#include "platform/Forms.h"
#include "session/Windows.h"
#include "shell/Module2.h"
#include "shell/OneCopy.h"
#include "shell/StartupProbe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using shell::StartupProbe;

namespace {

const QString kShown = QStringLiteral("[unattended] shown Form1");
const QString kBroughtForward = QStringLiteral("[unattended] brought to front: Form1");
constexpr int kWaitMs = 60000;

// One started copy of the program and every line it has written.
class Copy {
public:
    Copy(const QString& folder, const QProcessEnvironment& environment) {
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(folder);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral(CORVANTI_BINARY_DIR "/src/tessaryn"), {});
        process_.waitForStarted(kWaitMs);
    }
    ~Copy() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    // True once the copy has written the line; false when it ends or the time is up first.
    bool awaitLine(const QString& line, int timeoutMs = kWaitMs) {
        QElapsedTimer waited;
        waited.start();
        while (!lines().contains(line)) {
            if (waited.elapsed() > timeoutMs)
                return false;
            if (!process_.waitForReadyRead(100) && process_.state() == QProcess::NotRunning) {
                readLines();
                return lines_.contains(line);
            }
        }
        return true;
    }
    bool awaitEnd(int timeoutMs = kWaitMs) {
        const bool ended =
            process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
        readLines();
        return ended;
    }
    bool running() const { return process_.state() == QProcess::Running; }
    bool refused() const {
        return process_.state() == QProcess::NotRunning &&
               process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == shell::kAnotherCopyRunsStatus;
    }
    int exitCode() const { return process_.exitCode(); }
    void killHard() {
        process_.kill(); // SIGKILL: no handler of the program runs
        process_.waitForFinished(10000);
    }
    const QStringList& lines() {
        readLines();
        return lines_;
    }
    qsizetype count(const QString& line) { return lines().count(line); }
    QString output() { return lines().join(QLatin1Char('\n')); }

private:
    void readLines() {
        while (process_.canReadLine())
            lines_ << QString::fromLocal8Bit(process_.readLine()).trimmed();
    }

    QProcess process_;
    QStringList lines_;
};

class OneCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QTemporaryDir* dir : {&runtime_, &bankFolder_, &otherFolder_})
            ASSERT_TRUE(dir->isValid());
        testing_support::makeBank(bankFolder_.path(), testing_support::BankRecipe::generated(5, 2));
    }

    // Starts the program in the folder as the launcher does, offscreen and unattended.
    Copy& start(const QString& folder, bool quitWhenShown = false) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Locks and sockets of these copies stay apart from any other program's.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QString::fromLatin1(StartupProbe::unattendedVariable),
                           QStringLiteral("1"));
        environment.remove(QString::fromLatin1(StartupProbe::environmentVariable));
        if (quitWhenShown)
            environment.insert(QString::fromLatin1(StartupProbe::environmentVariable),
                               QStringLiteral("1"));
        copies_.push_back(std::make_unique<Copy>(folder, environment));
        return *copies_.back();
    }

    // A start on a bank with a running copy: it ends with the message and its status, and
    // the running copy has brought its window forward.
    static void expectRefused(Copy& second, const QString& bank) {
        const QString message = QStringLiteral("Corvanti is already running with this question "
                                               "bank (%1). Its window is brought to the front.")
                                    .arg(bank);
        ASSERT_TRUE(second.awaitEnd()) << second.output().toStdString();
        EXPECT_TRUE(second.refused()) << "exit code " << second.exitCode() << "\n"
                                      << second.output().toStdString();
        EXPECT_TRUE(second.lines().contains(
            QStringLiteral("[unattended] message box \"Corvanti\": ") + message))
            << second.output().toStdString();
        EXPECT_TRUE(second.lines().contains(message)) << "on standard error";
        EXPECT_FALSE(second.lines().contains(kShown)) << "no main window of its own";
    }

    QString bankPath() const {
        return QFileInfo(QDir(bankFolder_.path()).filePath(schema::kBankFileName))
            .canonicalFilePath();
    }

    QTemporaryDir runtime_;
    QTemporaryDir bankFolder_;
    QTemporaryDir otherFolder_;
    std::vector<std::unique_ptr<Copy>> copies_;
};

TEST_F(OneCopyTest, ASecondStartOnTheSameBankEndsWithAMessageAndBringsTheRunningCopyForward) {
    Copy& first = start(bankFolder_.path());
    ASSERT_TRUE(first.awaitLine(kShown)) << first.output().toStdString();

    // The same folder, and the same folder reached through a symbolic link.
    const QString link = QDir(otherFolder_.path()).filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(bankFolder_.path(), link));
    int requests = 0;
    for (const QString& folder : {bankFolder_.path(), link}) {
        SCOPED_TRACE(folder.toStdString());
        expectRefused(start(folder), bankPath());
        ++requests;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return first.count(kBroughtForward) == requests; }, kWaitMs))
            << first.output().toStdString();
        EXPECT_TRUE(first.running());
    }
}

TEST_F(OneCopyTest, AStartInAnotherFolderIsAnotherRunAndRuns) {
    Copy& first = start(bankFolder_.path());
    ASSERT_TRUE(first.awaitLine(kShown)) << first.output().toStdString();

    Copy& other = start(otherFolder_.path(), true);
    ASSERT_TRUE(other.awaitEnd()) << other.output().toStdString();
    EXPECT_TRUE(other.lines().contains(kShown)) << other.output().toStdString();
    EXPECT_EQ(other.exitCode(), 0) << other.output().toStdString();
    EXPECT_TRUE(first.running());
    EXPECT_EQ(first.count(kBroughtForward), 0);
}

TEST_F(OneCopyTest, ACopyKilledWithSigkillDoesNotBlockTheNextStart) {
    Copy& killed = start(bankFolder_.path());
    ASSERT_TRUE(killed.awaitLine(kShown)) << killed.output().toStdString();
    killed.killHard();

    Copy& next = start(bankFolder_.path());
    ASSERT_TRUE(next.awaitLine(kShown)) << next.output().toStdString();
    EXPECT_TRUE(next.running());

    // The next copy guards the bank in its turn: a further start reaches it.
    expectRefused(start(bankFolder_.path()), bankPath());
    EXPECT_TRUE(QTest::qWaitFor([&] { return next.count(kBroughtForward) == 1; }, kWaitMs))
        << next.output().toStdString();
    EXPECT_EQ(killed.count(kBroughtForward), 0);
}

TEST_F(OneCopyTest, CopiesStartedAtTheSameMomentLeaveExactlyOneRunning) {
    constexpr int kCopies = 4;
    for (int i = 0; i < kCopies; ++i)
        start(bankFolder_.path());

    const auto runningCount = [this] {
        int running = 0;
        for (const auto& copy : copies_)
            running += copy->running() ? 1 : 0;
        return running;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return runningCount() <= 1; }, kWaitMs));
    ASSERT_EQ(runningCount(), 1);
    Copy* survivor = nullptr;
    for (const auto& copy : copies_) {
        if (copy->running())
            survivor = copy.get();
        else
            expectRefused(*copy, bankPath());
    }
    ASSERT_NE(survivor, nullptr);
    EXPECT_TRUE(survivor->awaitLine(kShown)) << survivor->output().toStdString();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return survivor->count(kBroughtForward) == kCopies - 1; }, kWaitMs))
        << survivor->output().toStdString();
    EXPECT_TRUE(survivor->running());
}

// ---------------------------------------------------------------------------------------
// Which window comes forward.

class FrontWindowTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Module2::Main(session());
        main = platform::Forms::find(windows::Form1);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }

    static bool isActive(QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

    shell::FrontWindow front;
    QWidget* main = nullptr;
};

TEST_F(FrontWindowTest, AMinimisedMainWindowComesBackMaximisedAndActive) {
    main->setWindowState(main->windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(QTest::qWaitFor([this] { return main->isMinimized(); }));

    EXPECT_EQ(front.bringForward(), main);
    EXPECT_FALSE(main->isMinimized());
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(isActive(main));
}

TEST_F(FrontWindowTest, TheWindowTheUserHadLastComesForward) {
    // Help > Navigation opens above the main window, which stays shown.
    QWidget* help = platform::Forms::show(windows::Form31);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    ASSERT_TRUE(main->isVisible());
    EXPECT_EQ(front.bringForward(), help);

    // The user goes back to the main window, then to another program.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    EXPECT_EQ(front.bringForward(), main);
}

TEST_F(FrontWindowTest, AnOpenMessageBoxComesForwardBeforeItsWindow) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Corvanti"),
                    QStringLiteral("Do you really want to Quit?"),
                    QMessageBox::Yes | QMessageBox::No, main);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    main->setWindowState(main->windowState() | Qt::WindowMinimized);

    EXPECT_EQ(front.bringForward(), &box);
    EXPECT_FALSE(main->isMinimized());
    EXPECT_TRUE(isActive(&box));
}

} // namespace
