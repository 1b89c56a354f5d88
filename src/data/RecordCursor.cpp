/*
 * Loads every row of a record source into memory and keeps a current position over those rows; the
 * source is a table name or a Jet-dialect SQL text converted with jet::toSqlite. refresh runs the
 * source through runSource, which fills columns_, names_, rows_ and, for a table, rowIds_. Each
 * move goes through leaveRow and then setPosition, which tells the row observer. Edits held by
 * setPending are written by writePending as one UPDATE per source table, keyed by rowid or an ID
 * column. addNew, setField and update insert a row and append it to the cached rows. The
 * connection is opened lazily by ensureConnection.
 */
#include "data/RecordCursor.h"

#include "data/BankError.h"
#include "data/JetDialect.h"
#include "data/Sqlite.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace data {
namespace {

// Only text beginning with the word SELECT, after any whitespace, is taken as SQL; anything else
// is taken as a table name.
bool isSqlText(const QString& source) {
    static const QRegularExpression select(QStringLiteral("^\\s*select\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(source).hasMatch();
}

} // namespace

// The placeholder text is remembered so isPlaceholder stays true until setRecordSource gives a
// different source.
RecordCursor::RecordCursor(Config config) : config_(std::move(config)) {
    if (config_.placeholder)
        placeholderSource_ = config_.recordSource;
}

RecordCursor::~RecordCursor() = default;

void RecordCursor::setRecordSource(const QString& source) {
    config_.recordSource = source;
}

bool RecordCursor::isPlaceholder() const {
    return config_.placeholder && config_.recordSource == placeholderSource_;
}

void RecordCursor::ensureConnection() {
    if (!db_)
        db_ = std::make_unique<sqlite::Database>(sqlite::Database::open(config_.databaseName));
}

// Trailing semicolons are stripped so an ORDER BY can be appended, for example "SELECT a FROM t;;"
// becomes "SELECT a FROM t". presentationOrder is appended to both forms.
QString RecordCursor::sourceSql() const {
    QString sql;
    if (isSqlText(config_.recordSource)) {
        sql = jet::toSqlite(config_.recordSource).trimmed();
        while (sql.endsWith(QLatin1Char(';')))
            sql = sql.chopped(1).trimmed();
    } else {
        // A table name: every column in stored order, then the rowid that keys write-back.
        sql = QStringLiteral("SELECT *, rowid FROM [%1]").arg(config_.recordSource);
    }
    if (!config_.presentationOrder.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + config_.presentationOrder;
    return sql;
}

// leaveRow runs first so held edits are written against the old row before rows_ is replaced. On a
// missing column the rows are emptied and observers are told before the throw.
void RecordCursor::refresh() {
    leaveRow();
    ensureConnection();
    runSource();
    if (const QString missing = missingRequiredColumn(); !missing.isEmpty()) {
        // A control without its column would show nothing (a key without its correct
        // choice): the cursor shows no row rather than a wrong one.
        rows_.clear();
        rowIds_.clear();
        setPosition(-1);
        rowsChanged();
        throw BankError(
            QStringLiteral("The question bank %1 has no column %2%3.")
                .arg(QFileInfo(config_.databaseName).fileName(), missing, sourceTables()));
    }
    setPosition(0);
    rowsChanged();
}

QString RecordCursor::missingRequiredColumn() const {
    for (const QString& column : requiredColumns_) {
        if (findColumn(column) < 0)
            return column;
    }
    return {};
}

QString RecordCursor::sourceTables() const {
    QStringList tables;
    for (const Column& column : columns_) {
        if (!column.table.isEmpty() && !tables.contains(column.table, Qt::CaseInsensitive))
            tables << column.table;
    }
    if (tables.isEmpty())
        return {};
    return (tables.size() == 1 ? QStringLiteral(" in the table ")
                               : QStringLiteral(" in the tables ")) +
           tables.join(QStringLiteral(", "));
}

// For a table source, the appended rowid is the last result column, so it is left out of the
// column count and kept in rowIds_, index for index with rows_.
void RecordCursor::runSource() {
    tableSource_ = !isSqlText(config_.recordSource);
    sqlite::Statement query = db_->prepare(sourceSql());
    const int count = query.columnCount() - (tableSource_ ? 1 : 0);
    columns_.clear();
    for (int i = 0; i < count; ++i)
        columns_.push_back({query.columnName(i), query.columnTable(i), query.columnOrigin(i)});
    // A name that two columns share is told apart by its table: "table.column".
    names_.clear();
    // Example: two columns named ID from tables A and B become "A.ID" and "B.ID". A unique name
    // stays bare, and so does a shared name with no table, which makes findColumn return the first
    // of them.
    for (const Column& column : columns_) {
        const auto same = std::count_if(columns_.begin(), columns_.end(), [&](const Column& c) {
            return c.name.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        names_ << (same > 1 && !column.table.isEmpty()
                       ? column.table + QLatin1Char('.') + column.name
                       : column.name);
    }
    rows_.clear();
    rowIds_.clear();
    while (query.step()) {
        std::vector<QVariant> row(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            row[static_cast<size_t>(i)] = query.value(i);
        rows_.push_back(std::move(row));
        if (tableSource_)
            rowIds_.push_back(query.value(count).toLongLong());
    }
}

void RecordCursor::close() {
    leaveRow();
    db_.reset();
}

void RecordCursor::moveFirst() {
    leaveRow();
    setPosition(0);
}

void RecordCursor::moveLast() {
    leaveRow();
    setPosition(rowCount() - 1);
}

// Moving past the ends stops at rowCount() (eof) going forward and at -1 (bof) going back.
void RecordCursor::moveNext() {
    leaveRow();
    setPosition(std::min(position_ + 1, rowCount()));
}

void RecordCursor::movePrevious() {
    leaveRow();
    setPosition(std::max(position_ - 1, -1));
}

void RecordCursor::moveTo(int row) {
    leaveRow();
    setPosition(std::clamp(row, -1, rowCount()));
}

// Empty rows force -1 whatever is asked. The observer is called even when the position is
// unchanged.
void RecordCursor::setPosition(int position) {
    position_ = rows_.empty() ? -1 : position;
    if (rowChanged_)
        rowChanged_();
}

void RecordCursor::rowsChanged() const {
    if (rowsChanged_)
        rowsChanged_();
}

int RecordCursor::findColumn(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RecordCursor::requireColumn(const QString& name) const {
    const int index = findColumn(name);
    if (index < 0) {
        throw BankError(QStringLiteral("The question bank %1 has no column %2 in %3.")
                            .arg(config_.databaseName, name, config_.recordSource));
    }
    return index;
}

// An unknown name throws even without a current row; a known column without a current row gives a
// null QVariant.
QVariant RecordCursor::field(const QString& column) const {
    const int index = requireColumn(column);
    if (!hasCurrentRow())
        return {};
    return rows_[static_cast<size_t>(position_)][static_cast<size_t>(index)];
}

QVariant RecordCursor::valueAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= names_.size())
        return {};
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Held changes are discarded unwritten for a read-only cursor, without a current row, or without a
// connection.
void RecordCursor::leaveRow() {
    if (pending_.empty())
        return;
    if (config_.kind == Kind::Updatable && hasCurrentRow() && db_)
        writePending();
    pending_.clear();
}

// A column with no table or origin (a computed one) is refused before any transaction opens. The
// cached row takes the new values only after the commit.
void RecordCursor::writePending() {
    std::vector<QVariant>& row = rows_[static_cast<size_t>(position_)];
    // Group the changes by the table each column comes from.
    std::map<QString, std::vector<int>> byTable;
    for (const auto& [column, value] : pending_) {
        const Column& c = columns_[static_cast<size_t>(column)];
        if (c.table.isEmpty() || c.origin.isEmpty()) {
            throw BankError(QStringLiteral("The column %1 cannot be changed.").arg(names_[column]));
        }
        byTable[c.table].push_back(column);
    }
    sqlite::Transaction transaction(*db_);
    for (const auto& [table, changed] : byTable) {
        QStringList assignments;
        for (int column : changed)
            assignments
                << QStringLiteral("[%1] = ?").arg(columns_[static_cast<size_t>(column)].origin);
        QString keyColumn = QStringLiteral("rowid");
        QVariant key;
        // A table source is keyed by its rowid. An SQL source needs a column from the same table
        // whose origin is ID in any case, and that column's value in the current row is the key.
        if (tableSource_) {
            key = rowIds_[static_cast<size_t>(position_)];
        } else {
            // A lambda cannot capture a structured binding before C++20.
            const QString& changedTable = table;
            const auto id = std::find_if(columns_.begin(), columns_.end(), [&](const Column& c) {
                return c.table == changedTable &&
                       c.origin.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
            });
            if (id == columns_.end())
                throw BankError(
                    QStringLiteral("The rows of %1 cannot be changed here.").arg(table));
            keyColumn = QStringLiteral("[%1]").arg(id->origin);
            key = row[static_cast<size_t>(id - columns_.begin())];
        }
        sqlite::Statement update =
            db_->prepare(QStringLiteral("UPDATE [%1] SET %2 WHERE %3 = ?")
                             .arg(table, assignments.join(QLatin1String(", ")), keyColumn));
        // Values are bound in the order the assignments were built, with the key last. Example:
        // two changed columns bind ?1 and ?2, then the key as ?3.
        int position = 1;
        for (int column : changed)
            update.bind(position++, pending_.at(column));
        update.bind(position, key);
        update.step();
    }
    transaction.commit();
    for (const auto& [column, value] : pending_)
        row[static_cast<size_t>(column)] = value;
}

void RecordCursor::setPending(int column, const QVariant& value) {
    if (hasCurrentRow() && column >= 0 && column < names_.size())
        pending_[column] = value;
}

// Only an updatable cursor over a table name accepts new rows. newRow_ holds one optional per
// column, and an unset one is left out of the INSERT.
void RecordCursor::addNew() {
    if (!tableSource_ || config_.kind != Kind::Updatable)
        throw BankError(QStringLiteral("Rows cannot be added to %1.").arg(config_.recordSource));
    leaveRow();
    newRow_.emplace(columns_.size());
}

void RecordCursor::setField(int position, const QVariant& value) {
    if (!newRow_ || position < 0 || position >= static_cast<int>(columns_.size()))
        throw BankError(QStringLiteral("No new row to set column %1 of %2.")
                            .arg(position)
                            .arg(config_.recordSource));
    (*newRow_)[static_cast<size_t>(position)] = value;
}

void RecordCursor::setField(const QString& column, const QVariant& value) {
    setField(requireColumn(column), value);
}

// Only the columns that were set are named, so the others take the table's defaults; with none
// set, DEFAULT VALUES is used. The cached row shows unset columns as null rather than those
// defaults.
void RecordCursor::update() {
    if (!newRow_)
        throw BankError(QStringLiteral("Update without AddNew on %1.").arg(config_.recordSource));
    ensureConnection();
    QStringList names;
    std::vector<QVariant> values;
    for (size_t i = 0; i < newRow_->size(); ++i) {
        if ((*newRow_)[i]) {
            names << QStringLiteral("[%1]").arg(columns_[i].origin);
            values.push_back(*(*newRow_)[i]);
        }
    }
    sqlite::Transaction transaction(*db_);
    sqlite::Statement insert = db_->prepare(
        names.isEmpty()
            ? QStringLiteral("INSERT INTO [%1] DEFAULT VALUES").arg(config_.recordSource)
            : QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                  .arg(config_.recordSource, names.join(QLatin1Char(',')),
                       QStringList(static_cast<qsizetype>(values.size()), QStringLiteral("?"))
                           .join(QLatin1Char(','))));
    for (size_t i = 0; i < values.size(); ++i)
        insert.bind(static_cast<int>(i) + 1, values[i]);
    insert.step();
    // Read inside the transaction, on the same connection, right after the INSERT, so the rowid is
    // the new row's own; it keys later write-back to this row.
    const qlonglong rowId = db_->scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    transaction.commit();
    // Like a dynaset, the view shows the added row at its end.
    std::vector<QVariant> row(columns_.size());
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = (*newRow_)[i].value_or(QVariant());
    rows_.push_back(std::move(row));
    rowIds_.push_back(rowId);
    newRow_.reset();
    // The position is left unchanged, so the added row does not become current.
    rowsChanged();
}

} // namespace data
