#pragma once

#include "data/Schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace sqlite {
class Database;
}

namespace data {

// The rows of a record source over the question bank and a current row: what a window's
// data view keeps, apart from the controls that show it (the view binds those).
//
// Changes set for the current row of an updatable cursor are held until the cursor
// leaves the row (any move, a refresh, or closing), then written to the row's own table
// in one transaction. A read-only cursor never writes. Faults of the bank are thrown as
// BankError.
class RecordCursor {
public:
    enum class Kind { ReadOnly, Updatable };

    struct Config {
        QString recordSource; // a table name or an SQL text in the Jet dialect
        Kind kind = Kind::ReadOnly;
        bool placeholder = false; // the recordSource is replaced before the cursor opens
        QString databaseName = schema::kBankFileName;
        // An ORDER BY expression for a source that fixes no order of its own.
        QString presentationOrder;
    };

    explicit RecordCursor(Config config);
    ~RecordCursor();
    RecordCursor(const RecordCursor&) = delete;
    RecordCursor& operator=(const RecordCursor&) = delete;

    void setRecordSource(const QString& source);
    const QString& recordSource() const { return config_.recordSource; }
    Kind kind() const { return config_.kind; }
    // True while the source is still the stored placeholder, which is never run.
    bool isPlaceholder() const;

    // Columns the source must have: a source without one of them is a fault of the bank,
    // reported when it runs (and no row is then shown), rather than a column shown empty.
    void requireColumns(const QStringList& columns) { requiredColumns_ = columns; }

    // Leaves the current row, runs the record source now and makes its first row current.
    void refresh();
    bool isOpen() const { return db_ != nullptr; }
    // Leaves the current row (writing its changes) and closes the connection.
    void close();

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Makes the row at `row` (counting from 0) current, leaving the current row first; a
    // row outside the rows puts the cursor before the first or after the last row.
    void moveTo(int row);
    // The current row's index: -1 before the first row, recordCount() after the last.
    int position() const { return position_; }
    bool bof() const { return rows_.empty() || position_ < 0; }
    bool eof() const { return rows_.empty() || position_ >= rowCount(); }
    bool hasCurrentRow() const { return !bof() && !eof(); }
    int recordCount() const { return rowCount(); }

    // The current row's column by name, without regard to letter case; a joined result
    // names a column that two tables contribute "table.column". Null without a current row.
    QVariant field(const QString& column) const;
    // The column's index, or -1; the value of any row by index.
    int findColumn(const QString& name) const;
    QVariant valueAt(int row, int column) const;
    bool hasColumn(const QString& column) const { return findColumn(column) >= 0; }
    const QStringList& columnNames() const { return names_; }

    // Appends a row to the cursor's table (a cursor over a table name).
    void addNew();
    void setField(int position, const QVariant& value);
    void setField(const QString& column, const QVariant& value);
    void update();

    // A change of the current row's column, held until the row is left.
    void setPending(int column, const QVariant& value);
    bool hasPendingChanges() const { return !pending_.empty(); }

    // Told whenever the current row changes, and whenever the rows themselves change
    // (a refresh, an added row).
    void setRowObserver(std::function<void()> observer) { rowChanged_ = std::move(observer); }
    void setRowsObserver(std::function<void()> observer) { rowsChanged_ = std::move(observer); }

private:
    struct Column {
        QString name;
        QString table;  // the table it comes from, as the bank spells it
        QString origin; // its name in that table
    };

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int requireColumn(const QString& name) const;
    void ensureConnection();
    void runSource();
    // The first required column the record source lacks; else empty.
    QString missingRequiredColumn() const;
    // " in the table X" for the message about a missing column; empty when unknown.
    QString sourceTables() const;
    QString sourceSql() const;
    void leaveRow();
    void writePending();
    void setPosition(int position);
    void rowsChanged() const;

    Config config_;
    QString placeholderSource_;
    QStringList requiredColumns_;
    std::unique_ptr<sqlite::Database> db_;
    std::vector<Column> columns_;
    QStringList names_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<qlonglong> rowIds_; // rowid of each row, for a cursor over a table name
    bool tableSource_ = false;
    int position_ = -1;
    std::map<int, QVariant> pending_;
    std::optional<std::vector<std::optional<QVariant>>> newRow_;
    std::function<void()> rowChanged_;
    std::function<void()> rowsChanged_;
};

} // namespace data
