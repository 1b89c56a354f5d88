/*
 * Binds widgets of a platform::Form to a record source read whole into memory: either a table
 * name, read with its rowids, or a SELECT text in the Jet dialect. The view opens after the form
 * loads and closes as it unloads. refresh() reruns the source, names its columns, shows row 0 in
 * every bound control and fills every bound grid with all rows. Check-box edits collect in
 * pending_ and are written back when the current row is left, if the view is Updatable. addNew,
 * setField and update append a row to a table source.
 */
#include "data/DataView.h"

#include "data/BankError.h"
#include "data/Connection.h"
#include "data/JetDialect.h"
#include "data/Sqlite.h"
#include "platform/Form.h"
#include "platform/PlainToolTip.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>

namespace data {

// control is a QPointer, so a widget destroyed before the view reads as null and is skipped;
// column serves the single-value kinds and gridColumns the grid.
struct DataView::Binding {
    BindingKind kind;
    QPointer<QWidget> control;
    QString column;
    QStringList gridColumns;
};

namespace {

// Only text starting with the word select, in any letter case and after blanks, is SQL: " select *
// from cat" is SQL, while "cat" and "selections" are table names.
bool isSqlText(const QString& source) {
    static const QRegularExpression select(QStringLiteral("^\\s*select\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(source).hasMatch();
}

// A bound control shows at most as many characters as a line box holds. Laying out a
// longer text (a damaged bank may hold megabytes in one field) would stall the window
// for minutes; the cut is marked with an ellipsis, and nothing shown is ever written back.
constexpr qsizetype kLongestShownText = 32767;

QString displayText(const QVariant& value) {
    // Null is shown as an empty text.
    if (value.isNull())
        return {};
    QString text = value.toString();
    if (text.size() > kLongestShownText) {
        // A 40000-character text keeps 32766 characters plus the ellipsis; if the last kept one is
        // the first half of a surrogate pair it goes too, leaving 32765, so no half pair is shown.
        qsizetype keep = kLongestShownText - 1;
        if (text.at(keep - 1).isHighSurrogate())
            --keep;
        text.truncate(keep);
        text += QChar(0x2026);
    }
    return text;
}

Qt::CheckState checkState(const QVariant& value) {
    // Null gives the indeterminate state, so an unset flag is not shown as false; any nonzero
    // number, -1 or 1 alike, is checked.
    if (value.isNull())
        return Qt::PartiallyChecked;
    return value.toLongLong() != 0 ? Qt::Checked : Qt::Unchecked;
}

} // namespace

DataView::DataView(platform::Form& owner, const QString& name, Config config)
    : QObject(&owner), owner_(owner), config_(std::move(config)) {
    setObjectName(name);
    // A placeholder view remembers its first source so that openIfReady waits until a real one is
    // set.
    if (config_.placeholder)
        placeholderSource_ = config_.recordSource;
    // The view opens only once the form has loaded, and closing writes any pending edit as the
    // form unloads.
    owner_.whenLoaded([this] { guarded(&owner_, [this] { openIfReady(); }); });
    owner_.whenUnloading([this] { guarded(&owner_, [this] { close(); }); });
}

DataView::~DataView() = default;

void DataView::setRecordSource(const QString& source) {
    // Only stores the text; it takes effect at the next refresh or open.
    config_.recordSource = source;
}

void DataView::openIfReady() {
    if (isOpen() || (config_.placeholder && config_.recordSource == placeholderSource_))
        return;
    refresh();
}

void DataView::ensureConnection() {
    // Opened lazily and kept until close().
    if (!db_)
        db_ = std::make_unique<sqlite::Database>(sqlite::Database::open(config_.databaseName));
}

QString DataView::sourceSql() const {
    QString sql;
    if (isSqlText(config_.recordSource)) {
        sql = jet::toSqlite(config_.recordSource).trimmed();
        // Trailing semicolons go because ORDER BY may be appended: "SELECT * FROM cat;;" becomes
        // "SELECT * FROM cat".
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

void DataView::refresh() {
    // Pending edits of the old row are written before rows_ is replaced.
    leaveRow();
    ensureConnection();
    runSource();
    if (const QString missing = missingBoundColumn(); !missing.isEmpty()) {
        // A control without its column would show nothing (a key without its correct
        // choice): the view shows no row rather than a wrong one.
        rows_.clear();
        rowIds_.clear();
        // Shows every bound control empty and signals the change before the error leaves.
        setPosition(-1);
        fillGrids();
        throw BankError(
            QStringLiteral("The question bank %1 has no column %2%3.")
                .arg(QFileInfo(config_.databaseName).fileName(), missing, sourceTables()));
    }
    // Becomes -1 when the source returned no rows.
    setPosition(0);
    fillGrids();
}

QString DataView::missingBoundColumn() const {
    if (!config_.requireBoundColumns)
        return {};
    // Grid bindings and those whose widget is gone are not checked; the first missing column is
    // returned.
    for (const auto& binding : bindings_) {
        if (binding->kind != BindingKind::Grid && binding->control &&
            findColumn(binding->column) < 0)
            return binding->column;
    }
    return {};
}

QString DataView::sourceTables() const {
    // Each source table appears once, in column order: columns from cat and cat_scores give " in
    // the tables cat, cat_scores", and computed columns alone give an empty text.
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

void DataView::runSource() {
    tableSource_ = !isSqlText(config_.recordSource);
    sqlite::Statement query = db_->prepare(sourceSql());
    // For a table source the trailing rowid is kept out of columns_ and stored in rowIds_, so
    // count is one less than the statement's columns.
    const int count = query.columnCount() - (tableSource_ ? 1 : 0);
    columns_.clear();
    for (int i = 0; i < count; ++i)
        columns_.push_back({query.columnName(i), query.columnTable(i), query.columnOrigin(i)});
    // A name that two columns share is told apart by its table: "table.column".
    names_.clear();
    // If cat and cat_scores both have ID, names_ holds "cat.ID" and "cat_scores.ID"; a name seen
    // once stays bare, and "id" and "ID" count as the same name.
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

void DataView::close() {
    // Pending edits are written before the connection goes; the loaded rows stay in memory.
    leaveRow();
    db_.reset();
}

void DataView::moveFirst() {
    leaveRow();
    setPosition(0);
}

void DataView::moveLast() {
    leaveRow();
    setPosition(rowCount() - 1);
}

void DataView::moveNext() {
    leaveRow();
    // With 3 rows, moveNext from 2 gives 3 and stays there, and movePrevious from 0 gives -1:
    // positions just past either end.
    setPosition(std::min(position_ + 1, rowCount()));
}

void DataView::movePrevious() {
    leaveRow();
    setPosition(std::max(position_ - 1, -1));
}

void DataView::setPosition(int position) {
    // An empty view always sits at -1 whatever position was asked.
    position_ = rows_.empty() ? -1 : position;
    showCurrentRow();
    Q_EMIT currentRowChanged();
}

int DataView::findColumn(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Unlike findColumn, an unknown name throws instead of giving -1.
int DataView::requireColumn(const QString& name) const {
    const int index = findColumn(name);
    if (index < 0) {
        throw BankError(QStringLiteral("The question bank %1 has no column %2 in %3.")
                            .arg(config_.databaseName, name, config_.recordSource));
    }
    return index;
}

QVariant DataView::field(const QString& column) const {
    // The name is checked first, so a wrong one throws even when there is no row, which gives a
    // null value.
    const int index = requireColumn(column);
    if (!hasCurrentRow())
        return {};
    return rows_[static_cast<size_t>(position_)][static_cast<size_t>(index)];
}

void DataView::leaveRow() {
    if (pending_.empty())
        return;
    // Edits are dropped unwritten when the view is not Updatable, has no current row or is closed;
    // if writePending throws, pending_ is kept.
    if (config_.kind == Kind::Updatable && hasCurrentRow() && db_)
        writePending();
    pending_.clear();
}

void DataView::writePending() {
    std::vector<QVariant>& row = rows_[static_cast<size_t>(position_)];
    // Group the changes by the table each column comes from.
    std::map<QString, std::vector<int>> byTable;
    for (const auto& [column, value] : pending_) {
        const Column& c = columns_[static_cast<size_t>(column)];
        // A computed column has no table or origin; one such column throws before anything is
        // written.
        if (c.table.isEmpty() || c.origin.isEmpty()) {
            throw BankError(QStringLiteral("The column %1 cannot be changed.").arg(names_[column]));
        }
        byTable[c.table].push_back(column);
    }
    // Commit is reached only once every table's UPDATE has run.
    sqlite::Transaction transaction(*db_);
    for (const auto& [table, changed] : byTable) {
        QStringList assignments;
        for (int column : changed)
            assignments
                << QStringLiteral("[%1] = ?").arg(columns_[static_cast<size_t>(column)].origin);
        QString keyColumn = QStringLiteral("rowid");
        QVariant key;
        // A table source is keyed by its stored rowid; a SELECT source needs an ID column of the
        // changed table among its columns, whose value in this row is the key.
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
        // Changing two columns binds them as ?1 and ?2 and the key as ?3.
        int position = 1;
        for (int column : changed)
            update.bind(position++, pending_.at(column));
        update.bind(position, key);
        update.step();
    }
    transaction.commit();
    // The shown row takes the new values only after the commit, so it matches the bank.
    for (const auto& [column, value] : pending_)
        row[static_cast<size_t>(column)] = value;
}

void DataView::addNew() {
    // Only table sources of Updatable views take new rows, since the INSERT names the source as a
    // table.
    if (!tableSource_ || config_.kind != Kind::Updatable)
        throw BankError(QStringLiteral("Rows cannot be added to %1.").arg(config_.recordSource));
    leaveRow();
    // Every slot starts unset; only set slots enter the INSERT.
    newRow_.emplace(columns_.size());
}

void DataView::setField(int position, const QVariant& value) {
    if (!newRow_ || position < 0 || position >= static_cast<int>(columns_.size()))
        throw BankError(QStringLiteral("No new row to set column %1 of %2.")
                            .arg(position)
                            .arg(config_.recordSource));
    (*newRow_)[static_cast<size_t>(position)] = value;
}

void DataView::setField(const QString& column, const QVariant& value) {
    setField(requireColumn(column), value);
}

void DataView::update() {
    if (!newRow_)
        throw BankError(QStringLiteral("Update without AddNew on %1.").arg(config_.recordSource));
    // The view may never have been opened, so the connection is made here.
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
    // Read on the same connection before commit: the new row's rowid, which keys later write-back.
    const qlonglong rowId = db_->scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    transaction.commit();
    // Like a dynaset, the view shows the added row at its end.
    std::vector<QVariant> row(columns_.size());
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = (*newRow_)[i].value_or(QVariant());
    rows_.push_back(std::move(row));
    rowIds_.push_back(rowId);
    // position_ is unchanged, so the added row does not become current.
    newRow_.reset();
    fillGrids();
}

void DataView::addBinding(BindingKind kind, QWidget* control, const QString& column) {
    bindings_.push_back(std::make_unique<Binding>(Binding{kind, control, column, {}}));
}

void DataView::bindText(QLineEdit* control, const QString& column) {
    addBinding(BindingKind::LineEdit, control, column);
}

void DataView::bindText(QTextEdit* control, const QString& column) {
    addBinding(BindingKind::TextEdit, control, column);
}

void DataView::bindText(QPlainTextEdit* control, const QString& column) {
    addBinding(BindingKind::PlainTextEdit, control, column);
}

void DataView::bindLabel(QLabel* control, const QString& column) {
    // A value from the bank is shown as stored, never as markup.
    control->setTextFormat(Qt::PlainText);
    addBinding(BindingKind::Label, control, column);
}

void DataView::bindCheck(QCheckBox* control, const QString& column) {
    addBinding(BindingKind::Check, control, column);
    // The column is looked up at each change, as a refresh may reorder columns.
    connect(control, &QCheckBox::stateChanged, this, [this, column](int state) {
        // showing_ skips the stateChanged raised by showCurrentRow's own setCheckState, which
        // would otherwise queue the shown value as an edit.
        if (showing_ || !hasCurrentRow())
            return;
        const int index = findColumn(column);
        if (index >= 0)
            checkChanged(index, state);
    });
}

void DataView::checkChanged(int column, int state) {
    // Indeterminate stands for null and is never written; checked stores 1 and unchecked 0.
    if (state == Qt::PartiallyChecked)
        return;
    pending_[column] = QVariant(static_cast<qlonglong>(state == Qt::Checked ? 1 : 0));
}

void DataView::bindGrid(QTableWidget* grid, const QStringList& columns) {
    bindings_.push_back(std::make_unique<Binding>(Binding{BindingKind::Grid, grid, {}, columns}));
    // A cell too narrow for its text tells it whole, as plain text.
    grid->setItemDelegate(new platform::PlainToolTipDelegate(grid)); // owned by the grid
    // Filled at once from whatever rows are already loaded.
    fillGrids();
}

void DataView::showCurrentRow() {
    showing_ = true;
    for (const auto& binding : bindings_) {
        if (!binding->control || binding->kind == BindingKind::Grid)
            continue;
        const int index = findColumn(binding->column);
        const QVariant value =
            (index >= 0 && hasCurrentRow())
                ? rows_[static_cast<size_t>(position_)][static_cast<size_t>(index)]
                : QVariant();
        switch (binding->kind) {
        case BindingKind::LineEdit: {
            auto* box = static_cast<QLineEdit*>(binding->control.data());
            box->setText(displayText(value));
            // A text longer than the box is read from its start, not its end.
            box->setCursorPosition(0);
            break;
        }
        case BindingKind::TextEdit:
            static_cast<QTextEdit*>(binding->control.data())->setPlainText(displayText(value));
            break;
        case BindingKind::PlainTextEdit:
            static_cast<QPlainTextEdit*>(binding->control.data())->setPlainText(displayText(value));
            break;
        case BindingKind::Label:
            static_cast<QLabel*>(binding->control.data())->setText(displayText(value));
            break;
        case BindingKind::Check: {
            auto* box = static_cast<QCheckBox*>(binding->control.data());
            // With no current row the box is a plain unchecked two-state box.
            const Qt::CheckState state = hasCurrentRow() ? checkState(value) : Qt::Unchecked;
            // Tristate only while the value is null, so the user cannot choose indeterminate for a
            // row that holds a value.
            box->setTristate(state == Qt::PartiallyChecked);
            box->setCheckState(state);
            break;
        }
        case BindingKind::Grid:
            break;
        }
    }
    showing_ = false;
}

void DataView::fillGrids() {
    for (const auto& binding : bindings_) {
        if (binding->kind != BindingKind::Grid || !binding->control)
            continue;
        auto* grid = static_cast<QTableWidget*>(binding->control.data());
        // Clears the cells but keeps the headers.
        grid->clearContents();
        grid->setColumnCount(static_cast<int>(binding->gridColumns.size()));
        grid->setRowCount(rowCount());
        for (int c = 0; c < binding->gridColumns.size(); ++c) {
            // A grid column missing from the source shows blank cells instead of throwing.
            const int index = findColumn(binding->gridColumns[c]);
            for (int r = 0; r < rowCount(); ++r) {
                const QVariant value =
                    index >= 0 ? rows_[static_cast<size_t>(r)][static_cast<size_t>(index)]
                               : QVariant();
                auto item = std::make_unique<QTableWidgetItem>(displayText(value));
                // Enabled only: cells cannot be selected or edited, so nothing in a grid is
                // written back.
                item->setFlags(Qt::ItemIsEnabled);
                item->setToolTip(item->text());
                grid->setItem(r, c, item.release()); // the grid owns its items
            }
        }
    }
}

} // namespace data
