#pragma once

#include "data/Schema.h"
#include "data/Sqlite.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace data {

class TableRecordset;
class Dynaset;

// A direct connection: the question bank opened by its file name alone, in the working
// folder, for the procedure or window that holds it. SQL texts are given in the Jet
// dialect (see SqlTexts) and carried over to SQLite when run.
class Connection {
public:
    static Connection open(const QString& fileName = schema::kBankFileName);
    // The bank only read, as at the start before any window has it open: left untouched,
    // its folder too, when nothing waits to be taken in from a log (sqlite Mode::Glance).
    static Connection glance(const QString& fileName = schema::kBankFileName);

    // Runs an SQL text that returns no rows, atomically.
    void execute(const QString& jetSql);
    // A table-type recordset: stored order, RecordCount, Seek on the primaryKey index.
    TableRecordset openTable(const QString& table);
    // A dynaset over a table: FindFirst, AddNew and Update.
    Dynaset openDynaset(const QString& table);

    sqlite::Database& database() { return *db_; }

private:
    explicit Connection(sqlite::Database db);
    std::unique_ptr<sqlite::Database> db_;
};

// The columns of a table in their stored order, as the bank spells them.
QStringList tableColumns(sqlite::Database& db, const QString& table);

// What both recordset kinds share: a current row read by column name.
class RecordBuffer {
public:
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // The current row's column, by name without regard to letter case.
    QVariant field(const QString& name) const;
    const QStringList& columns() const { return columns_; }

protected:
    RecordBuffer(sqlite::Database& db, QString table);
    void load(sqlite::Statement& statement) const; // the statement's current row, or none
    // The current row is known by its rowid only; its columns are read when first asked for.
    void setPendingRow(qlonglong rowId);
    int columnIndex(const QString& name) const;

    sqlite::Database* db_;
    QString table_;
    QStringList columns_;
    mutable std::vector<QVariant> row_;
    mutable std::optional<qlonglong> pendingRowId_;
    bool eof_ = true;
    bool bof_ = true;
};

class TableRecordset : public RecordBuffer {
public:
    void moveFirst();
    void moveLast();
    int recordCount();
    // The ID of every row that has one, in stored order, read in one pass: what a draw
    // picks from, whatever the IDs' span or the order the rows are kept in.
    std::vector<qlonglong> ids();
    // Selects the index for Seek. Only "primaryKey", the table's primary key over ID.
    void setIndex(const QString& indexName);
    // Seek with the comparison "=" on the selected index; sets noMatch().
    void seek(const QString& comparison, const QVariant& key);
    bool noMatch() const { return noMatch_; }

private:
    friend class Connection;
    TableRecordset(sqlite::Database& db, const QString& table);
    void moveTo(const QString& order);

    std::optional<sqlite::Statement> seekStatement_;
    bool noMatch_ = false;
};

class Dynaset : public RecordBuffer {
public:
    // Criteria of the form "<column> =<whole number>", e.g. "ID =17".
    void findFirst(const QString& criteria);
    bool noMatch() const { return noMatch_; }

    void addNew();
    void setField(const QString& name, const QVariant& value);
    void setField(int position, const QVariant& value);
    // Stores the row begun with addNew().
    void update();

private:
    friend class Connection;
    Dynaset(sqlite::Database& db, const QString& table);
    QString insertSql(const QStringList& names) const;

    QString findColumn_;
    std::optional<sqlite::Statement> findStatement_;
    QStringList insertColumns_;
    std::optional<sqlite::Statement> insertStatement_;
    std::vector<std::optional<QVariant>> newRow_;
    bool adding_ = false;
    bool noMatch_ = false;
};

} // namespace data
