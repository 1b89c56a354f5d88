#pragma once

// Shared by the fault tests: the program started as a user starts it, driven through its
// menus and buttons over a question bank that a test has damaged, locked or filled with
// awkward content; and snapshots of what a bank stores, to show that a failed attempt
// changed nothing.

#include "ExamDriving.h"
#include "FixtureBank.h"
#include "GuiTest.h"
#include "TestBank.h"

#include "data/Schema.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace fault_test {

namespace Forms = platform::Forms;

inline const QString kDefaultTitle = QStringLiteral("Corvanti");

// The bytes of a file, hashed; empty when there is no such file.
inline QByteArray fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// Everything a bank stores, table by table: its schema and every row in stored order,
// read through a connection of its own that never writes (the log of a bank in WAL
// mode included). Tables named in `leaveOut` are skipped. Nothing when the file cannot
// be read as a database; then its bytes tell whether it changed.
inline std::optional<std::map<QString, QStringList>> bankContent(const QString& path,
                                                                 const QStringList& leaveOut = {}) {
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    const auto rows = [db](const QString& sql, QStringList& out) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
            return false;
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const int type = sqlite3_column_type(statement, c);
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, c));
                const QByteArray value(bytes, sqlite3_column_bytes(statement, c));
                cells << QString::number(type) + QLatin1Char(':') +
                             QString::fromLatin1(
                                 QCryptographicHash::hash(value, QCryptographicHash::Md5).toHex());
            }
            out << cells.join(QLatin1Char('|'));
        }
        sqlite3_finalize(statement);
        return code == SQLITE_DONE;
    };
    std::map<QString, QStringList> content;
    QStringList schema;
    bool readable = rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                        "ORDER BY type, name"),
                         schema);
    content[QStringLiteral("(schema)")] = schema;
    QStringList tables;
    {
        sqlite3_stmt* statement = nullptr;
        readable = readable &&
                   sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1,
                                      &statement, nullptr) == SQLITE_OK;
        while (readable && sqlite3_step(statement) == SQLITE_ROW)
            tables << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    for (const QString& table : tables) {
        if (leaveOut.contains(table, Qt::CaseInsensitive))
            continue;
        readable = readable && rows(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table),
                                    content[table]);
    }
    sqlite3_close(db);
    if (!readable)
        return std::nullopt;
    return content;
}

// What a bank holds, for before-and-after comparison: its content when it can be read,
// else its bytes.
struct BankSnapshot {
    std::optional<std::map<QString, QStringList>> content;
    QByteArray bytes;

    static BankSnapshot take(const QString& path, const QStringList& leaveOut = {}) {
        BankSnapshot snapshot;
        snapshot.content = bankContent(path, leaveOut);
        if (!snapshot.content)
            snapshot.bytes = fileDigest(path);
        return snapshot;
    }
    bool operator==(const BankSnapshot& other) const {
        return content == other.content && bytes == other.bytes;
    }
};

// The result of PRAGMA integrity_check on the bank opened as the program opens it (a
// log left by a killed program is taken in first), "ok" for a sound bank.
inline QString integrityCheck(const QString& path) {
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    QString result = QStringLiteral("cannot open");
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result.clear();
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                result += QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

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
    QString writeFullBank(int questionsPerExam = 71, int categories = 9) {
        return testing_support::writeGeneratedBank(workDir(), questionsPerExam, categories);
    }

    // Arranges a bank directly; the connection is closed again before the program runs.
    template <class Work> void alterBank(Work&& work) {
        testing_support::TestBank bank = testing_support::TestBank::open(bankPath());
        work(bank);
    }

    // A full bank in the middle of its life: a mark left on exam 1 and the last draw (of
    // exam 2) in tblRandom, so that any write of a failed attempt would show.
    void writeBankInUse() {
        writeFullBank();
        alterBank([](testing_support::TestBank& bank) {
            bank.setMarks(1, 100001, {0, 1, 0, 0});
            bank.exec(QStringLiteral("INSERT INTO tblRandom (sl_no, ID) "
                                     "SELECT rowid, ID FROM IIS_Exam2 LIMIT 71"));
        });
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
