#pragma once

#include "data/Schema.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTextEdit;
class QWidget;

namespace platform {
class Form;
}
namespace sqlite {
class Database;
}

namespace data {

// An invisible data-source control of a window: a record source over the question bank,
// a current row, and controls bound to its columns by name.
//
// The view opens when its window has finished loading (a placeholder source is never
// opened) and closes when the window unloads. Check boxes bound to an updatable view
// hold their changes for the current row; the changes are written to the row's own
// table, in one transaction, when the view leaves the row: any move, a refresh, or
// closing. Hiding the window writes nothing. A read-only view never writes.
//
// Faults of the bank are thrown as BankError; the window reports them.
class DataView final : public QObject {
    Q_OBJECT
public:
    enum class Kind { ReadOnly, Updatable };

    struct Config {
        QString recordSource; // a table name or an SQL text in the Jet dialect
        Kind kind = Kind::ReadOnly;
        QString connect;          // accepted as the control carries it; SQLite needs none
        bool placeholder = false; // the recordSource is replaced during the window's load
        QString databaseName = schema::kBankFileName;
        // An ORDER BY expression for a source that fixes no order of its own.
        QString presentationOrder;
        // A record source that lacks a column a control is bound to is a fault of the
        // bank, reported when the view opens, instead of leaving that control empty.
        bool requireBoundColumns = false;
    };

    DataView(platform::Form& owner, const QString& name, Config config);
    ~DataView() override;

    void setRecordSource(const QString& source);
    const QString& recordSource() const { return config_.recordSource; }
    // Leaves the current row, runs the record source now and makes its first row current.
    void refresh();
    bool isOpen() const { return db_ != nullptr; }
    // Leaves the current row (writing its changes) and closes the connection.
    void close();

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool bof() const { return rows_.empty() || position_ < 0; }
    bool eof() const { return rows_.empty() || position_ >= rowCount(); }
    bool hasCurrentRow() const { return !bof() && !eof(); }
    int recordCount() const { return rowCount(); }

    // The current row's column by name, without regard to letter case; a joined result
    // names a column that two tables contribute "table.column". Null without a current row.
    QVariant field(const QString& column) const;
    bool hasColumn(const QString& column) const { return findColumn(column) >= 0; }
    const QStringList& columnNames() const { return names_; }

    // Appends a row to the view's table (a view over a table name).
    void addNew();
    void setField(int position, const QVariant& value);
    void setField(const QString& column, const QVariant& value);
    void update();

    void bindText(QLineEdit* control, const QString& column);
    void bindText(QTextEdit* control, const QString& column);
    void bindText(QPlainTextEdit* control, const QString& column);
    void bindLabel(QLabel* control, const QString& column);
    void bindCheck(QCheckBox* control, const QString& column);
    // Lists every row of the view with the chosen columns.
    void bindGrid(QTableWidget* grid, const QStringList& columns);

    // True while the current row holds a change not yet written.
    bool hasPendingChanges() const { return !pending_.empty(); }

Q_SIGNALS:
    // The current row changed and the bound controls show it.
    void currentRowChanged();

private:
    struct Column {
        QString name;
        QString table;  // the table it comes from, as the bank spells it
        QString origin; // its name in that table
    };
    struct Binding;

    enum class BindingKind { LineEdit, TextEdit, PlainTextEdit, Label, Check, Grid };
    void addBinding(BindingKind kind, QWidget* control, const QString& column);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int findColumn(const QString& name) const;
    int requireColumn(const QString& name) const;
    void openIfReady();
    void ensureConnection();
    void runSource();
    // The first column a bound control needs that the record source lacks; else empty.
    QString missingBoundColumn() const;
    // " in the table X" for the message about a missing column; empty when unknown.
    QString sourceTables() const;
    QString sourceSql() const;
    void leaveRow();
    void writePending();
    void setPosition(int position);
    void showCurrentRow();
    void fillGrids();
    void checkChanged(int column, int state);

    platform::Form& owner_;
    Config config_;
    QString placeholderSource_;
    std::unique_ptr<sqlite::Database> db_;
    std::vector<Column> columns_;
    QStringList names_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<qlonglong> rowIds_; // rowid of each row, for a view over a table name
    bool tableSource_ = false;
    int position_ = -1;
    std::map<int, QVariant> pending_;
    std::optional<std::vector<std::optional<QVariant>>> newRow_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    bool showing_ = false;
};

} // namespace data
