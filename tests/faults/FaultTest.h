#pragma once

// Shared by the fault tests: the program started as a user starts it, driven through its
// menus and buttons over a question bank that a test has damaged, locked or filled with
// awkward content; and snapshots of what a bank stores, to show that a failed attempt
// changed nothing.

#include "BankRecipe.h"
#include "ExamDriving.h"
#include "GuiTest.h"
#include "ModalBoxes.h"
#include "TestBank.h"

#include "data/Schema.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>

namespace fault_test {

namespace Forms = platform::Forms;

inline const QString kDefaultTitle = QStringLiteral("Corvanti");

using testing_support::BankSnapshot;
using testing_support::integrityCheck;

// A helper program of the fault tests, built beside the test programs.
inline QString helperProgram(const char* name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

// The next line a helper program prints, once it has printed it; empty when it ends or
// says nothing for the given time.
inline QString awaitLine(QProcess& process, int timeoutMs = 60000) {
    QElapsedTimer waited;
    waited.start();
    while (!process.canReadLine() && waited.elapsed() < timeoutMs) {
        if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning)
            break;
    }
    return process.canReadLine() ? QString::fromUtf8(process.readLine()).trimmed() : QString();
}

// The program started in a fresh working folder, driven as the candidate drives it.
class FaultTest : public testing_support::GuiTest {
protected:
    QString bankPath() const { return QDir(workDir()).filePath(schema::kBankFileName); }

    // A bank of full exams (71 questions each, nine categories), built as the program's
    // own bank is.
    QString writeFullBank() {
        return testing_support::makeBank(workDir(), testing_support::BankRecipe::generated(71));
    }

    // Arranges a bank directly; the connection is closed again before the program runs.
    template <class Work> void alterBank(Work&& work) {
        testing_support::TestBank bank = testing_support::TestBank::open(bankPath());
        work(bank);
    }

    // A full bank in the middle of its life: a mark left on exam 1 and the last draw (of
    // exam 2) in tblRandom, so that any write of a failed attempt would show.
    void writeBankInUse() {
        testing_support::makeBank(workDir(), testing_support::BankRecipe::generated(71)
                                                 .withMarks(1, 100001, {0, 1, 0, 0})
                                                 .withLastDraw(2, 71));
    }

    // Module2's Main: every window registered and the main window shown.
    platform::Form* startProgram() {
        Module2::Main(session());
        return Forms::find(windows::Form1);
    }

    // Exam > Kortane+ Practice Exam #k through the main window's menu; the name prompt
    // takes the name queued here.
    void chooseExam(int exam, const QString& name = QStringLiteral("Candidate")) {
        desktop().inputAnswers.push_back(name);
        trigger(QStringLiteral("mnuExamsub%1").arg(exam));
    }
    // Review > Review Exam #k.
    void chooseReview(int exam) { trigger(QStringLiteral("menuFileSubExam%1").arg(exam)); }

    void trigger(const QString& menuItem) {
        platform::Form* main = Forms::find(windows::Form1);
        ASSERT_NE(main, nullptr);
        auto* item = main->findChild<QAction*>(menuItem);
        ASSERT_NE(item, nullptr) << menuItem.toStdString();
        item->trigger();
    }

    // The whole road to the exam window: menu, name, "Next >>", OK. True when the exam
    // window is open.
    bool launchExam(int exam) {
        chooseExam(exam);
        press(windows::frmSplash, "Command1");
        press(windows::Dialog, "OKButton");
        return visible(windows::Form211);
    }

    // Another connection holds the bank for writing, so that the next write of a mark fails
    // and its report comes up in a real box; inside that box the holder lets go and the last
    // second passes, as a clock tick would. Keep the watcher until the box has come.
    std::unique_ptr<testing_support::InsideNextBox> lastTickUnderABankFault() {
        auto holder = std::make_shared<std::optional<testing_support::TestBank>>(
            testing_support::TestBank::open(bankPath()));
        (*holder)->exec(QStringLiteral("BEGIN IMMEDIATE"));
        useRealDesktop();
        return std::make_unique<testing_support::InsideNextBox>([holder](QWidget*) {
            (*holder)->exec(QStringLiteral("ROLLBACK"));
            holder->reset();
            passSeconds(1);
        });
    }

    // Every timer of every loaded window ticks once, `seconds` times over.
    static void passSeconds(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            for (platform::Form* form : Forms::loadedForms()) {
                for (platform::Ticker* ticker : form->findChildren<platform::Ticker*>())
                    ticker->fire();
            }
        }
    }

    // The messages shown so far, as one text for failure output.
    QString messageLog() {
        QStringList lines;
        for (const auto& message : desktop().messages)
            lines << QStringLiteral("[%1] %2").arg(message.title, message.text);
        return lines.join(QLatin1Char('\n'));
    }

    // A message titled "Corvanti" whose text holds every one of the pieces.
    bool saidWith(std::initializer_list<QString> pieces) {
        for (const auto& message : desktop().messages) {
            if (message.title != kDefaultTitle)
                continue;
            bool all = true;
            for (const QString& piece : pieces)
                all = all && message.text.contains(piece, Qt::CaseInsensitive);
            if (all)
                return true;
        }
        return false;
    }

    // The program goes on: it did not end, and one of its windows is on screen.
    void expectProgramRunning() {
        EXPECT_EQ(desktop().quitCalls, 0);
        EXPECT_TRUE(Forms::anyVisible()) << "no window of the program is shown";
    }
};

} // namespace fault_test
