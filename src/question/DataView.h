#pragma once

#include "data/RecordCursor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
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

namespace question {

// An invisible data-source control of a window: a record cursor over the question bank
// (data::RecordCursor) and the controls bound to its columns by name.
//
// The view opens when its window has finished loading (a placeholder source is never
// opened) and closes when the window unloads; a fault of the bank at either moment is
// reported in the window's message-box style. Check boxes bound to an updatable view hold
// their changes for the current row; the cursor writes them when it leaves the row.
// Hiding the window writes nothing. Faults met by the other operations are thrown as
// data::BankError for the window to report.
class DataView final : public QObject {
    Q_OBJECT
public:
    using Kind = data::RecordCursor::Kind;

    struct Config {
        QString recordSource; // a table name or an SQL text in the Jet dialect
        Kind kind = Kind::ReadOnly;
        bool placeholder = false; // the recordSource is replaced during the window's load
        QString databaseName = data::RecordCursor::Config().databaseName;
        // An ORDER BY expression for a source that fixes no order of its own.
        QString presentationOrder;
        // A record source that lacks a column a control is bound to is a fault of the
        // bank, reported when the view opens, instead of leaving that control empty.
        bool requireBoundColumns = false;
    };

    DataView(platform::Form& owner, const QString& name, const Config& config);
    ~DataView() override;

    void setRecordSource(const QString& source) { cursor_.setRecordSource(source); }
    const QString& recordSource() const { return cursor_.recordSource(); }
    void refresh();
    bool isOpen() const { return cursor_.isOpen(); }
    void close() { cursor_.close(); }

    void moveFirst() { cursor_.moveFirst(); }
    void moveLast() { cursor_.moveLast(); }
    void moveNext() { cursor_.moveNext(); }
    void movePrevious() { cursor_.movePrevious(); }
    void moveTo(int row) { cursor_.moveTo(row); }
    int position() const { return cursor_.position(); }
    bool bof() const { return cursor_.bof(); }
    bool eof() const { return cursor_.eof(); }
    bool hasCurrentRow() const { return cursor_.hasCurrentRow(); }
    int recordCount() const { return cursor_.recordCount(); }

    QVariant field(const QString& column) const { return cursor_.field(column); }
    bool hasColumn(const QString& column) const { return cursor_.hasColumn(column); }
    // A column's index (-1 when the view has none) and its value in any row; null for a
    // row or column the view does not have.
    int findColumn(const QString& column) const { return cursor_.findColumn(column); }
    QVariant valueAt(int row, int column) const { return cursor_.valueAt(row, column); }
    QVariant valueAt(int row, const QString& column) const {
        return valueAt(row, findColumn(column));
    }
    const QStringList& columnNames() const { return cursor_.columnNames(); }

    void addNew() { cursor_.addNew(); }
    void setField(int position, const QVariant& value) { cursor_.setField(position, value); }
    void setField(const QString& column, const QVariant& value) { cursor_.setField(column, value); }
    void update() { cursor_.update(); }

    void bindText(QLineEdit* control, const QString& column);
    void bindText(QTextEdit* control, const QString& column);
    void bindText(QPlainTextEdit* control, const QString& column);
    void bindLabel(QLabel* control, const QString& column);
    void bindCheck(QCheckBox* control, const QString& column);
    // Lists every row of the view with the chosen columns.
    void bindGrid(QTableWidget* grid, const QStringList& columns);

    // True while the current row holds a change not yet written.
    bool hasPendingChanges() const { return cursor_.hasPendingChanges(); }

Q_SIGNALS:
    // The current row changed and the bound controls show it.
    void currentRowChanged();

private:
    struct Binding;
    enum class BindingKind { LineEdit, TextEdit, PlainTextEdit, Label, Check, Grid };

    void addBinding(BindingKind kind, QWidget* control, const QString& column);
    void openIfReady();
    void showCurrentRow();
    void fillGrids();
    void checkChanged(const QString& column, int state);

    platform::Form& owner_;
    data::RecordCursor cursor_;
    bool requireBoundColumns_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    bool showing_ = false;
};

} // namespace question
