/*
 * Turns a checked Bank into the SQLite question bank file and installs it over any older one.
 * writeBank fills a new or empty file in one transaction: the schema, each exam's answer key and
 * answer sheet, the categories, the test information, the objectives and pool, and the
 * performance-based questions; it then switches the file to write-ahead logging. installBank first
 * decides whether an existing bank may be replaced. It then writes the new bank into a hidden
 * temporary file in the same folder, settles the old bank's log and renames the temporary file
 * over the target. Every failure leaves through fail as data::BankError.
 */
#include "bankbuilder/BankWriter.h"

#include "data/BankError.h"
#include "data/PerformanceQuestions.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace bankbuilder {
namespace {

// The columns shared by the answer key, answer sheet and pool tables, in the order bindQuestion
// fills them. With four choices and four marks they take positions 1 to 13, so any extra columns a
// caller appends start at position 14.
const QString kQuestionColumns =
    QStringLiteral("ID, question, answer1, answer2, answer3, answer4, correctanswer1, "
                   "correctanswer2, correctanswer3, correctanswer4, explanation, "
                   "question_type, diagram1");

// Being [[noreturn]], it lets callers such as examInProgress end a path with it and need no return
// after it.
[[noreturn]] void fail(const QString& message) {
    throw data::BankError(message);
}

// Builds the VALUES list, for example 3 gives "?, ?, ?"; 13 covers kQuestionColumns and 15 adds
// two columns after them.
QString placeholders(int count) {
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Binds the 13 question columns; the marks are the key's or, on the answer sheet, all No.
void bindQuestion(sqlite::Statement& insert, const Question& question, bool keyMarks) {
    // Parameter positions start at 1. After the exhibit, the next free position is the one where
    // writeExam and the pool insert bind their extra columns.
    int position = 1;
    insert.bind(position++, question.id);
    insert.bind(position++, question.question);
    for (const QString& choice : question.choices)
        insert.bind(position++, choice);
    // On the answer sheet every mark is bound 0, whatever the key says, so a new sheet starts with
    // nothing marked. holdsExamInProgress reads that state as no exam in progress.
    for (const bool correct : question.correct)
        insert.bind(position++, keyMarks && correct ? 1 : 0);
    insert.bind(position++, question.explanation);
    insert.bind(position++, question.type);
    // A question without an exhibit binds an empty QVariant in place of a path.
    insert.bind(position++, question.exhibit ? QVariant(*question.exhibit) : QVariant());
}

// Prepares both inserts once and reuses them for every question of `exam`, which is 1-based (exam
// 1 reads bank.exams[0]). Each question goes into the key with its real marks, and into the sheet
// with no marks plus its category.
void writeExam(sqlite::Database& db, int exam, const Bank& bank) {
    sqlite::Statement key =
        db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(schema::answerKeyTable(exam), kQuestionColumns, placeholders(13)));
    sqlite::Statement sheet =
        db.prepare(QStringLiteral("INSERT INTO %1 (%2, catid, cat_desc) VALUES (%3)")
                       .arg(schema::answerSheetTable(exam), kQuestionColumns, placeholders(15)));
    for (const Question& question : bank.exams[static_cast<size_t>(exam - 1)]) {
        // A bank made in code skips the source checks; its sheet rows need the names.
        if (question.category < 0 || question.category >= static_cast<int>(bank.categories.size()))
            fail(QStringLiteral("Question %1 of exam %2 has category %3, which the bank does not "
                                "list.")
                     .arg(question.id)
                     .arg(exam)
                     .arg(question.category));
        // step runs the insert and reset readies the statement for the next question's bindings;
        // without the reset the next bind would fail on a statement that has already run.
        bindQuestion(key, question, true);
        key.step();
        key.reset();

        bindQuestion(sheet, question, false);
        // catid stores the question's index into bank.categories, and cat_desc the name found at
        // that index; the range check above makes the lookup valid.
        sheet.bind(14, question.category);
        sheet.bind(15, bank.categories[static_cast<size_t>(question.category)].name);
        sheet.step();
        sheet.reset();
    }
}

// The same range check as writeExam's, for the pool; `where` names the place in the message, for
// example "the pool".
void checkCategory(const Bank& bank, const Question& question, const QString& where) {
    if (question.category < 0 || question.category >= static_cast<int>(bank.categories.size()))
        fail(QStringLiteral("Question %1 of %2 has category %3, which the bank does not list.")
                 .arg(question.id)
                 .arg(where)
                 .arg(question.category));
}

// The objectives, each exam question's objective, and the pool with its objectives.
void writeObjectivesAndPool(sqlite::Database& db, const Bank& bank) {
    sqlite::Statement objective = db.prepare(
        QStringLiteral("INSERT INTO objectives (number, category, title) VALUES (?, ?, ?)"));
    for (const Objective& row : bank.objectives) {
        objective.bind(1, row.number).bind(2, row.category).bind(3, row.title);
        objective.step();
        objective.reset();
    }
    sqlite::Statement tag = db.prepare(
        QStringLiteral("INSERT INTO question_objectives (exam, ID, objective) VALUES (?, ?, ?)"));
    // Only exam questions with an objective get a row, keyed by exam number and ID; a question
    // with an empty objective is tagged to none.
    for (int exam = 1; exam <= kExamCount; ++exam) {
        for (const Question& question : bank.exams[static_cast<size_t>(exam - 1)]) {
            if (question.objective.isEmpty())
                continue;
            tag.bind(1, exam).bind(2, question.id).bind(3, question.objective);
            tag.step();
            tag.reset();
        }
    }
    // Pool rows keep the key's marks (keyMarks true) and add the category index and the objective
    // at positions 14 and 15.
    sqlite::Statement pool =
        db.prepare(QStringLiteral("INSERT INTO pool_questions (%1, catid, objective) VALUES (%2)")
                       .arg(kQuestionColumns, placeholders(15)));
    for (const Question& question : bank.pool) {
        checkCategory(bank, question, QStringLiteral("the pool"));
        bindQuestion(pool, question, true);
        pool.bind(14, question.category);
        pool.bind(15, question.objective);
        pool.step();
        pool.reset();
    }
}

void writePerformanceQuestions(sqlite::Database& db, const Bank& bank) {
    // Every category is checked before anything is handed to data::performance::writeQuestions, so
    // a bad one stops the write with this message.
    for (const data::performance::Question& question : bank.performance) {
        if (question.category < 0 || question.category >= static_cast<int>(bank.categories.size()))
            fail(QStringLiteral("Performance-based question %1 has category %2, which the bank "
                                "does not list.")
                     .arg(question.id)
                     .arg(question.category));
    }
    data::performance::writeQuestions(db, bank.performance);
}

void writeCategories(sqlite::Database& db, const Bank& bank) {
    sqlite::Statement insert =
        db.prepare(QStringLiteral("INSERT INTO cat (sl_no, cat_desc) VALUES (?, ?)"));
    for (const Category& category : bank.categories) {
        // sl_no takes each category's own id, while exam and pool rows store its index into
        // bank.categories as catid.
        insert.bind(1, category.id).bind(2, category.name);
        insert.step();
        insert.reset();
    }
}

void writeTestInformation(sqlite::Database& db, const TestInformation& info) {
    sqlite::Statement insert = db.prepare(
        QStringLiteral("INSERT INTO [Test Information] (test_name, author_name, copyright_date, "
                       "test_description, test_disclaimer, number_of_questions) "
                       "VALUES (?, ?, ?, ?, ?, ?)"));
    insert.bind(1, info.testName)
        .bind(2, info.authorName)
        .bind(3, info.copyrightDate)
        .bind(4, info.description)
        .bind(5, info.disclaimer)
        .bind(6, info.numberOfQuestions);
    // The single row of test information; the statement is not reused, so it needs no reset.
    insert.step();
}

// A write-ahead log left beside the old bank would be read as part of the new file.
// Closing the last connection to the old bank folds its log back in and deletes it;
// a log that stays means another program has the bank open.
void settleOldLog(const QString& output) {
    const QString log = output + QStringLiteral("-wal");
    if (!QFileInfo::exists(log))
        return;
    // The Database returned here is a temporary destroyed at the end of this statement, so the
    // connection is opened and closed at once. The comment above relies on that close to fold the
    // log in.
    sqlite::Database::open(output);
    if (QFileInfo::exists(log))
        fail(QStringLiteral("The question bank %1 is in use by another program (its log %2 "
                            "stays open). Close it and try again.")
                 .arg(output, log));
}

// An existing file that cannot be read as a bank may hold anything: it is only replaced
// when the user says so.
bool examInProgress(const QString& output) {
    try {
        // A file that holdsExamInProgress cannot read throws BankError. Rather than guess, the
        // error is rethrown with a hint, so only --force replaces such a file.
        return holdsExamInProgress(output);
    } catch (const data::BankError& error) {
        fail(QStringLiteral("%1 Cannot tell whether %2 holds an exam in progress; use --force "
                            "to replace it anyway.")
                 .arg(error.userMessage(), output));
    }
}

void moveIntoPlace(QTemporaryFile& temp, const QString& output) {
    std::error_code error;
    // The temporary file lives in the target's folder, so this is a rename of one file over
    // another and not a copy; an existing `output` is replaced.
    std::filesystem::rename(QFile::encodeName(temp.fileName()).toStdString(),
                            QFile::encodeName(output).toStdString(), error);
    if (error)
        fail(QStringLiteral("Cannot move the new bank into place as %1: %2.")
                 .arg(output, QString::fromStdString(error.message())));
    // Auto-removal is turned off only after the rename succeeds. On failure, fail throws and the
    // QTemporaryFile still deletes the unused file; after success, that file is now `output` and
    // must stay.
    temp.setAutoRemove(false);
}

} // namespace

void writeBank(const Bank& bank, const QString& path) {
    // QFileInfo::size is 0 for a missing file as well. So both an absent path and the empty file
    // installBank's QTemporaryFile leaves behind pass this check.
    if (QFileInfo(path).size() > 0)
        fail(QStringLiteral("%1 already holds data; a bank is written into a new file.").arg(path));
    sqlite::Database db = sqlite::Database::open(path, sqlite::Database::Mode::CreateNew);
    {
        // Everything up to commit runs inside this transaction. A throw from any writer, such as a
        // bad category, leaves the scope before commit is reached.
        sqlite::Transaction transaction(db);
        for (const QString& statement : schema::createStatements())
            db.exec(statement);
        for (int exam = 1; exam <= kExamCount; ++exam)
            writeExam(db, exam, bank);
        writeCategories(db, bank);
        writeTestInformation(db, bank.information);
        writeObjectivesAndPool(db, bank);
        writePerformanceQuestions(db, bank);
        transaction.commit();
    }
    // The program keeps several connections to the bank open at once; with a log,
    // readers never wait for a writer.
    db.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
}

bool holdsExamInProgress(const QString& path) {
    sqlite::Database db = sqlite::Database::open(path);
    // Checks each exam's answer sheet for any mark other than 0, returning at the first exam that
    // has one, then checks whether tblRandom holds any row. EXISTS yields 0 or 1, read as a bool.
    for (int exam = 1; exam <= kExamCount; ++exam) {
        const QVariant marked = db.scalar(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE correctanswer1 <> 0 OR "
                           "correctanswer2 <> 0 OR correctanswer3 <> 0 OR correctanswer4 <> 0)")
                .arg(schema::answerSheetTable(exam)));
        if (marked.toBool())
            return true;
    }
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM tblRandom)")).toBool();
}

InstallOutcome installBank(const Bank& bank, const QString& output, Replace replace) {
    const QFileInfo target(output);
    // Checked first so that a missing folder gets its own message rather than QTemporaryFile's
    // error.
    if (!target.absoluteDir().exists())
        fail(QStringLiteral("The folder %1 does not exist.").arg(target.absolutePath()));
    // The in-progress check runs only when a file is already there and the caller did not ask for
    // Always.
    if (target.exists() && replace == Replace::UnlessExamInProgress && examInProgress(output))
        return InstallOutcome::RefusedExamInProgress;
    // QTemporaryFile replaces the XXXXXX with a unique part, giving for example ".bank.db.Ab12Cd"
    // for bank.db. The leading dot hides it on Unix-like systems, and putting it beside the target
    // keeps the final rename within one folder.
    QTemporaryFile temp(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open())
        fail(QStringLiteral("Cannot create a file in %1: %2.")
                 .arg(target.absolutePath(), temp.errorString()));
    // Closed so writeBank can open the file by name. The object is kept alive so it still deletes
    // the file if anything below throws.
    temp.close();
    // The owner can read and write, group and others can only read. The rename carries these
    // permissions over to the installed bank.
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    writeBank(bank, temp.fileName());
    // The old bank's log is settled only after the new bank is complete. If another program has
    // the old bank open, the throw leaves the old file in place and removes the temporary one.
    if (target.exists())
        settleOldLog(output);
    moveIntoPlace(temp, output);
    return InstallOutcome::Installed;
}

} // namespace bankbuilder
