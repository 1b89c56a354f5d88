/*
 * Reads and writes a question bank file directly for tests. The TestBank methods go through the
 * program's sqlite wrapper to insert questions, categories and objectives, set and read marks and
 * read back score rows. bankContent, fileDigest and integrityCheck open the file through SQLite's
 * C interface on connections of their own. BankSnapshot combines them: the content of every table
 * when the file reads as a database, otherwise a SHA-256 of its bytes, so that snapshots taken
 * before and after an action compare equal when neither the rows nor the schema changed.
 */
#include "TestBank.h"

#include "data/Schema.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

#include <stdexcept>

namespace testing_support {

TestBank TestBank::open(const QString& path) {
    return TestBank(sqlite::Database::open(path));
}

void TestBank::exec(const QString& sql) {
    db_.exec(sql);
}

// Steps through every row and keeps column 0 alone; a query that returns no rows gives an empty
// vector.
std::vector<QVariant> TestBank::column(const QString& sql) {
    sqlite::Statement statement = db_.prepare(sql);
    std::vector<QVariant> values;
    while (statement.step())
        values.push_back(statement.value(0));
    return values;
}

QVariant TestBank::scalar(const QString& sql) {
    return db_.scalar(sql);
}

// The table name goes in brackets, so a name with a space in it, such as Test Information, can be
// counted too.
qlonglong TestBank::count(const QString& table) {
    return db_.scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(table)).toLongLong();
}

void TestBank::addQuestion(int exam, int id, const std::vector<int>& key, int catid,
                           const QString& type, const QVariant& diagram) {
    // Two passes over one insert: the key pass writes the four correct marks from key and no
    // category columns; the sheet pass writes 0 in every mark and adds catid and cat_desc. For
    // example addQuestion(2, 2001, {1, 0, 1, 0}, 1) gives a key row with marks 1, 0, 1, 0 and a
    // sheet row with 0, 0, 0, 0, catid 1 and "Category 1".
    for (const bool sheet : {false, true}) {
        const QString table = sheet ? schema::answerSheetTable(exam) : schema::answerKeyTable(exam);
        sqlite::Statement insert = db_.prepare(
            QStringLiteral("INSERT INTO %1 (ID, question, answer1, answer2, answer3, answer4, "
                           "correctanswer1, correctanswer2, correctanswer3, correctanswer4, "
                           "explanation, question_type, diagram1%2) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%3)")
                .arg(table, sheet ? QStringLiteral(", catid, cat_desc") : QString(),
                     sheet ? QStringLiteral(", ?, ?") : QString()));
        // p follows the order of the column list: 13 placeholders in the key pass, 15 in the sheet
        // pass; a bind added out of turn shifts every later value into the wrong column.
        int p = 1;
        insert.bind(p++, id);
        insert.bind(p++, QStringLiteral("Question %1 of exam %2").arg(id).arg(exam));
        for (int k = 1; k <= 4; ++k)
            insert.bind(p++, QStringLiteral("Choice %1 of question %2").arg(k).arg(id));
        // key is read only in the key pass, where key.at throws when fewer than four marks are
        // given; marks past the fourth are ignored.
        for (int k = 0; k < 4; ++k)
            insert.bind(p++, sheet ? 0 : key.at(static_cast<size_t>(k)));
        insert.bind(p++, QStringLiteral("Explanation of question %1").arg(id));
        insert.bind(p++, type);
        insert.bind(p++, diagram);
        if (sheet) {
            insert.bind(p++, catid);
            insert.bind(p++, QStringLiteral("Category %1").arg(catid));
        }
        insert.step();
    }
}

void TestBank::add(int exam, const ArrangedQuestion& question) {
    addQuestion(exam, question.id, question.key, question.category, question.type,
                question.diagram);
    // Marks are set after both rows exist, because setMarks updates the sheet row by ID and would
    // change nothing before it is inserted.
    if (!question.marks.empty())
        setMarks(exam, question.id, question.marks);
}

void TestBank::add(int exam, const std::vector<ArrangedQuestion>& questions) {
    // commit is reached only after every add returned; an exception from any question skips it.
    sqlite::Transaction transaction(db_);
    for (const ArrangedQuestion& question : questions)
        add(exam, question);
    transaction.commit();
}

void TestBank::addCategory(int number, const QString& name) {
    sqlite::Statement insert =
        db_.prepare(QStringLiteral("INSERT INTO cat (sl_no, cat_desc) VALUES (?, ?)"));
    insert.bind(1, number);
    insert.bind(2, name);
    insert.step();
}

void TestBank::addObjective(const QString& number, int category, const QString& title, int exam,
                            const std::vector<int>& ids) {
    sqlite::Statement objective = db_.prepare(
        QStringLiteral("INSERT INTO objectives (number, category, title) VALUES (?, ?, ?)"));
    objective.bind(1, number).bind(2, category).bind(3, title);
    objective.step();
    sqlite::Statement tag = db_.prepare(
        QStringLiteral("INSERT INTO question_objectives (exam, ID, objective) VALUES (?, ?, ?)"));
    // One prepared statement serves every id: reset after each step lets it be bound and run
    // again. An empty ids adds the objective with no question tagged.
    for (const int id : ids) {
        tag.bind(1, exam).bind(2, id).bind(3, number);
        tag.step();
        tag.reset();
    }
}

void TestBank::addCategories(int count) {
    // sl_no counts from 1 while the name counts from 0: addCategories(3) adds (1, "Category 0"),
    // (2, "Category 1") and (3, "Category 2").
    for (int i = 0; i < count; ++i)
        addCategory(i + 1, QStringLiteral("Category %1").arg(i));
}

void TestBank::storeSheetInAddedOrder(int exam) {
    const QString table = schema::answerSheetTable(exam);
    QString create;
    {
        sqlite::Statement ddl = db_.prepare(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
        ddl.bind(1, table);
        if (!ddl.step())
            throw std::runtime_error("no table " + table.toStdString());
        create = ddl.value(0).toString();
    } // a statement still running would keep the table from being dropped
    // Exactly one occurrence is required: with none the ID is declared some other way, and with
    // two the replace would also alter something other than the ID column.
    if (create.count(QStringLiteral("ID INTEGER PRIMARY KEY")) != 1)
        throw std::runtime_error("unexpected key in " + create.toStdString());
    create.replace(QStringLiteral("ID INTEGER PRIMARY KEY"), QStringLiteral("ID INT PRIMARY KEY"));
    // Dropping and recreating discards whatever rows the table held, which is why it must still be
    // empty when this is called.
    exec(QStringLiteral("DROP TABLE %1").arg(table));
    exec(create);
}

void TestBank::setMarks(int exam, int id, const std::vector<int>& marks) {
    sqlite::Statement update = db_.prepare(
        QStringLiteral("UPDATE %1 SET correctanswer1 = ?, correctanswer2 = ?, correctanswer3 = ?, "
                       "correctanswer4 = ? WHERE ID = ?")
            .arg(schema::answerSheetTable(exam)));
    // marks.at throws when fewer than four marks are given; any marks past the fourth are ignored.
    for (int k = 0; k < 4; ++k)
        update.bind(k + 1, marks.at(static_cast<size_t>(k)));
    update.bind(5, id);
    update.step();
}

std::vector<int> TestBank::marks(int exam, int id) {
    sqlite::Statement select = db_.prepare(
        QStringLiteral("SELECT correctanswer1, correctanswer2, correctanswer3, correctanswer4 "
                       "FROM %1 WHERE ID = ?")
            .arg(schema::answerSheetTable(exam)));
    select.bind(1, id);
    std::vector<int> result;
    // An ID the sheet does not hold gives an empty vector, not four zeros.
    if (select.step()) {
        for (int k = 0; k < 4; ++k)
            result.push_back(select.value(k).toInt());
    }
    return result;
}

std::vector<QStringList> TestBank::categoryScores() {
    std::vector<QStringList> rows;
    sqlite::Statement select = db_.prepare(
        QStringLiteral("SELECT Cat_total, Cat_correct, cat_scores FROM cat_scores ORDER BY rowid"));
    while (select.step()) {
        rows.push_back(
            {select.value(0).toString(), select.value(1).toString(), select.value(2).toString()});
    }
    return rows;
}

// The snapshot and the integrity check go through SQLite's own interface rather than
// sqlite::Database: they must read a damaged or locked bank without writing to it.

QByteArray fileDigest(const QString& path) {
    // A file that cannot be opened, missing or not, gives an empty array; any readable file, an
    // empty one included, gives a hex digest, so the two cases stay apart.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

std::optional<std::map<QString, QStringList>> bankContent(const QString& path,
                                                          const QStringList& leaveOut) {
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed before
    // giving up.
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    // Turns each row of a query into one string: for each column, its storage class and an MD5 of
    // its bytes, joined with '|', so two rows match only when every cell has the same type and the
    // same bytes. Returns false when the query cannot be prepared or stops on an error.
    const auto rows = [db](const QString& sql, QStringList& out) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
            return false;
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // The type is read before the blob: once sqlite3_column_blob has converted a
                // value, sqlite3_column_type no longer reports the type that was stored.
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
        // A step that ends in anything other than SQLITE_DONE, such as a corrupt page, counts as
        // unreadable.
        return code == SQLITE_DONE;
    };
    std::map<QString, QStringList> content;
    QStringList schema;
    // The schema of the tables kept, with their indexes: a table left out may come or go.
    QStringList quoted;
    // The loop variable is a copy, so doubling its quotes leaves leaveOut untouched. Both sides of
    // NOT IN are lower-cased, so leaving out ignores case; with leaveOut empty the list is empty,
    // and SQLite treats NOT IN () as true for every row.
    for (QString table : leaveOut)
        quoted << QLatin1Char('\'') + table.replace(QLatin1Char('\''), QStringLiteral("''")) +
                      QLatin1Char('\'');
    bool readable = rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                        "WHERE lower(tbl_name) NOT IN (%1) ORDER BY type, name")
                             .arg(quoted.join(QLatin1Char(',')).toLower()),
                         schema);
    // The schema rows are kept under a key of their own beside the table names, so a change of
    // schema alone makes two snapshots differ.
    content[QStringLiteral("(schema)")] = schema;
    QStringList tables;
    {
        sqlite3_stmt* statement = nullptr;
        // Once any query has failed, readable stays false and the later queries are skipped;
        // finalizing the statement that was never prepared is harmless in SQLite.
        readable = readable &&
                   sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1,
                                      &statement, nullptr) == SQLITE_OK;
        while (readable && sqlite3_step(statement) == SQLITE_ROW)
            tables << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    for (const QString& table : tables) {
        // Case is ignored here as in the schema query, so a table left out there is left out here
        // as well.
        if (leaveOut.contains(table, Qt::CaseInsensitive))
            continue;
        // Rows are read in rowid order so that two snapshots of an unchanged table line up row for
        // row.
        readable = readable && rows(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table),
                                    content[table]);
    }
    sqlite3_close(db);
    // Any failed query, even after most tables were read, gives nothing, so a snapshot never holds
    // part of a bank.
    if (!readable)
        return std::nullopt;
    return content;
}

BankSnapshot BankSnapshot::take(const QString& path, const QStringList& leaveOut) {
    BankSnapshot snapshot;
    snapshot.content = bankContent(path, leaveOut);
    // The bytes are hashed only when the content could not be read, so a readable bank is compared
    // by content and an unreadable file by its digest.
    if (!snapshot.content)
        snapshot.bytes = fileDigest(path);
    return snapshot;
}

QString integrityCheck(const QString& path) {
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

} // namespace testing_support
