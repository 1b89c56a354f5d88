/*
 * Gives DAO-style recordsets over an SQLite bank. Connection owns the database and hands out
 * TableRecordset and Dynaset objects that keep a raw pointer to it, so a recordset must not
 * outlive its Connection. RecordBuffer reads the column list once and holds a current row, which
 * is either loaded at once or known only by rowid until field() reads it. TableRecordset walks
 * rows by rowid and seeks by ID. Dynaset finds rows by one equality test and inserts rows built
 * with addNew, setField and update, reusing prepared statements while their shape stays the same.
 */
#include "data/Connection.h"

#include "data/BankError.h"
#include "data/JetDialect.h"

#include <QRegularExpression>

namespace data {
namespace {

// Square brackets are Jet's identifier quoting, which SQLite also accepts, so names with spaces or
// reserved words work in built SQL.
QString quoted(const QString& name) {
    return QLatin1Char('[') + name + QLatin1Char(']');
}

} // namespace

// The database lives on the heap so its address stays fixed when the Connection is moved;
// recordsets keep that address.
Connection::Connection(sqlite::Database db)
    : db_(std::make_unique<sqlite::Database>(std::move(db))) {}

Connection Connection::open(const QString& fileName) {
    return Connection(sqlite::Database::open(fileName));
}

Connection Connection::glance(const QString& fileName) {
    return Connection(sqlite::Database::open(fileName, sqlite::Database::Mode::Glance));
}

void Connection::execute(const QString& jetSql) {
    sqlite::Transaction transaction(*db_);
    // If exec throws, commit is never reached.
    db_->exec(jet::toSqlite(jetSql));
    transaction.commit();
}

TableRecordset Connection::openTable(const QString& table) {
    return TableRecordset(*db_, table);
}

Dynaset Connection::openDynaset(const QString& table) {
    return Dynaset(*db_, table);
}

QStringList tableColumns(sqlite::Database& db, const QString& table) {
    QStringList columns = db.columns(table);
    // An empty column list is taken to mean the table is absent.
    if (columns.isEmpty()) {
        throw BankError(
            QStringLiteral("The question bank %1 has no table %2.").arg(db.fileName(), table));
    }
    return columns;
}

// columns_ is built from table_, which works because table_ is declared before columns_ and so is
// set first.
RecordBuffer::RecordBuffer(sqlite::Database& db, QString table)
    : db_(&db), table_(std::move(table)), columns_(tableColumns(db, table_)) {}

void RecordBuffer::load(sqlite::Statement& statement) const {
    // Any pending rowid is dropped, so the loaded row, or no row, becomes current; only the first
    // result row is taken.
    pendingRowId_.reset();
    if (!statement.step()) {
        row_.clear();
        return;
    }
    row_.resize(static_cast<size_t>(columns_.size()));
    for (int i = 0; i < columns_.size(); ++i)
        row_[static_cast<size_t>(i)] = statement.value(i);
}

// Case-insensitive linear search; an unknown name throws rather than returning -1.
int RecordBuffer::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw BankError(QStringLiteral("The question bank %1 has no column %2 in the table %3.")
                        .arg(db_->fileName(), name, table_));
}

void RecordBuffer::setPendingRow(qlonglong rowId) {
    // Clearing row_ keeps a stale row from being returned; field() fills it on demand.
    row_.clear();
    pendingRowId_ = rowId;
}

QVariant RecordBuffer::field(const QString& name) const {
    // The name is checked first, so a wrong column throws even when there is no current row.
    const int index = columnIndex(name);
    // The row is read once: load() clears pendingRowId_, so later fields of the same row reuse
    // row_. A rowid that no longer exists leaves row_ empty and the check below throws.
    if (pendingRowId_) {
        sqlite::Statement statement =
            db_->prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoted(table_)));
        statement.bind(1, *pendingRowId_);
        load(statement);
    }
    if (row_.empty())
        throw BankError(QStringLiteral("No current record in the table %1.").arg(table_));
    return row_[static_cast<size_t>(index)];
}

TableRecordset::TableRecordset(sqlite::Database& db, const QString& table)
    : RecordBuffer(db, table) {
    // Positioning at once means bof and eof are already right, both true for an empty table.
    moveFirst();
}

void TableRecordset::moveTo(const QString& order) {
    sqlite::Statement statement = db_->prepare(
        QStringLiteral("SELECT * FROM %1 ORDER BY rowid %2 LIMIT 1").arg(quoted(table_), order));
    load(statement);
    // Both flags are true with no rows and both false otherwise, since only the first or last row
    // is ever reached.
    bof_ = eof_ = row_.empty();
}

void TableRecordset::moveFirst() {
    moveTo(QStringLiteral("ASC"));
}

void TableRecordset::moveLast() {
    moveTo(QStringLiteral("DESC"));
}

int TableRecordset::recordCount() {
    // Counted by query on every call, never cached.
    return db_->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table_))).toInt();
}

std::vector<qlonglong> TableRecordset::ids() {
    // The stored spelling is used in the SQL, so "ID" also finds a column kept as "Id"; rows with
    // IDs 5, NULL and 9 yield {5, 9}.
    const QString id = columns_[columnIndex(QStringLiteral("ID"))];
    sqlite::Statement query =
        db_->prepare(QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL ORDER BY rowid")
                         .arg(quoted(table_), quoted(id)));
    std::vector<qlonglong> values;
    while (query.step())
        values.push_back(query.value(0).toLongLong());
    return values;
}

void TableRecordset::setIndex(const QString& indexName) {
    // Our answer sheet tables keep their primaryKey index as the INTEGER PRIMARY KEY over ID.
    sqlite::Statement pk =
        db_->prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk = 1"));
    pk.bind(1, table_);
    const bool hasKey =
        pk.step() && pk.value(0).toString().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
    // Any other index name, or a key not over ID, throws and leaves seekStatement_ as it was.
    if (indexName.compare(QLatin1String("primaryKey"), Qt::CaseInsensitive) != 0 || !hasKey) {
        throw BankError(QStringLiteral("The question bank %1 has no index %2 on the table %3.")
                            .arg(db_->fileName(), indexName, table_));
    }
    // A seek only finds the row; its columns are read if the caller asks for them, which
    // keeps the many seeks of a draw cheap.
    seekStatement_.emplace(
        db_->prepare(QStringLiteral("SELECT rowid FROM %1 WHERE ID = ?").arg(quoted(table_))));
}

void TableRecordset::seek(const QString& comparison, const QVariant& key) {
    if (!seekStatement_ || comparison != QLatin1String("="))
        throw BankError(QStringLiteral("Seek needs the primaryKey index and \"=\"."));
    // Reset before binding in case an earlier step left it active, and again after so it stays
    // inactive between seeks.
    seekStatement_->reset();
    seekStatement_->bind(1, key);
    noMatch_ = !seekStatement_->step();
    if (noMatch_) {
        // With no match, row_ is empty, so field() throws until a later seek finds a row.
        row_.clear();
        pendingRowId_.reset();
    } else {
        setPendingRow(seekStatement_->value(0).toLongLong());
    }
    seekStatement_->reset();
}

Dynaset::Dynaset(sqlite::Database& db, const QString& table) : RecordBuffer(db, table) {}

void Dynaset::findFirst(const QString& criteria) {
    // Only a column name, "=" and a whole number are accepted: " ID = -3 " gives column ID and
    // value -3, while "ID = 3 AND A = 1" throws.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\w+)\\s*=\\s*(-?\\d+)\\s*$"));
    const QRegularExpressionMatch match = form.match(criteria);
    if (!match.hasMatch())
        throw BankError(QStringLiteral("Unsupported search criteria: %1").arg(criteria));
    // The bank's own spelling of the column decides whether the cached statement still fits.
    const QString column = columns_[columnIndex(match.captured(1))];
    // A new statement is prepared only when the column changes, so repeated finds on ID prepare
    // once.
    if (!findStatement_ || column != findColumn_) {
        findColumn_ = column;
        findStatement_.emplace(
            db_->prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1")
                             .arg(quoted(table_), quoted(column))));
    }
    findStatement_->reset();
    findStatement_->bind(1, match.captured(2).toLongLong());
    load(*findStatement_);
    findStatement_->reset();
    noMatch_ = row_.empty();
    // Set false even when nothing is found; callers test noMatch().
    bof_ = eof_ = false;
}

void Dynaset::addNew() {
    // Each slot starts unset, not null: only columns given a value enter the INSERT, so the rest
    // take the table's defaults.
    newRow_.assign(static_cast<size_t>(columns_.size()), std::nullopt);
    adding_ = true;
}

void Dynaset::setField(const QString& name, const QVariant& value) {
    setField(columnIndex(name), value);
}

void Dynaset::setField(int position, const QVariant& value) {
    if (!adding_ || position < 0 || position >= columns_.size())
        throw BankError(
            QStringLiteral("No new record to set column %1 of %2.").arg(position).arg(table_));
    newRow_[static_cast<size_t>(position)] = value;
}

void Dynaset::update() {
    if (!adding_)
        throw BankError(QStringLiteral("Update without AddNew on the table %1.").arg(table_));
    QStringList names;
    std::vector<QVariant> values;
    // With columns ID, A and B and only A and B set, names is [A],[B] and the two values bind as
    // ?1 and ?2.
    for (size_t i = 0; i < newRow_.size(); ++i) {
        if (newRow_[i]) {
            names << quoted(columns_[static_cast<int>(i)]);
            values.push_back(*newRow_[i]);
        }
    }
    // Re-prepared only when the set of given columns changes, so a loop of same-shape rows
    // prepares once.
    if (!insertStatement_ || names != insertColumns_) {
        insertColumns_ = names;
        insertStatement_.emplace(db_->prepare(insertSql(names)));
    }
    sqlite::Statement& insert = *insertStatement_;
    insert.reset();
    for (size_t i = 0; i < values.size(); ++i)
        insert.bind(static_cast<int>(i) + 1, values[i]);
    insert.step();
    insert.reset();
    // A second update without addNew now throws.
    adding_ = false;
}

QString Dynaset::insertSql(const QStringList& names) const {
    // With no column set, DEFAULT VALUES stores a row of defaults, as an empty column list is not
    // valid in SQLite.
    return names.isEmpty()
               ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table_))
               : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(quoted(table_), names.join(QLatin1Char(',')),
                          QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
}

} // namespace data
