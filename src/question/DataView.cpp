/*
 * Binds a form's widgets to the columns of a record cursor and keeps them showing its rows.
 * Bindings are registered first; the owner's load opens the cursor unless its source is a
 * placeholder, and its unload closes it, with bank faults reported over the owner. The cursor
 * calls back on a new current row to refill the single-value controls, and on new rows to refill
 * the grids. Values are shown as plain text cut to a line box's length, and only check boxes write
 * back, as pending values.
 */
#include "question/DataView.h"

#include "platform/Form.h"
#include "platform/PlainToolTip.h"
#include "question/BankErrors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace question {

// One registered control with the column it shows, or for a grid the columns in grid order;
// QPointer turns null once the widget is destroyed, and such bindings are skipped.
struct DataView::Binding {
    BindingKind kind;
    QPointer<QWidget> control;
    QString column;
    QStringList gridColumns;
};

namespace {

// Copies only what the cursor needs; requireBoundColumns stays with the view.
data::RecordCursor::Config cursorConfig(const DataView::Config& config) {
    data::RecordCursor::Config cursor;
    cursor.recordSource = config.recordSource;
    cursor.kind = config.kind;
    cursor.placeholder = config.placeholder;
    cursor.databaseName = config.databaseName;
    cursor.presentationOrder = config.presentationOrder;
    return cursor;
}

// A bound control shows at most as many characters as a line box holds. Laying out a
// longer text (a damaged bank may hold megabytes in one field) would stall the window
// for minutes; the cut is marked with an ellipsis, and nothing shown is ever written back.
constexpr qsizetype kLongestShownText = 32767;

// Null gives an empty text; a longer text keeps 32766 units plus the ellipsis, 32767 in all.
QString displayText(const QVariant& value) {
    if (value.isNull())
        return {};
    QString text = value.toString();
    if (text.size() > kLongestShownText) {
        qsizetype keep = kLongestShownText - 1;
        // If the last kept unit opens a surrogate pair it is dropped too, so no character is split
        // and the result is 32766 long.
        if (text.at(keep - 1).isHighSurrogate())
            --keep;
        text.truncate(keep);
        text += QChar(0x2026);
    }
    return text;
}

// Null shows greyed; any non-zero number shows ticked, e.g. -1 or 2.
Qt::CheckState checkState(const QVariant& value) {
    if (value.isNull())
        return Qt::PartiallyChecked;
    return value.toLongLong() != 0 ? Qt::Checked : Qt::Unchecked;
}

} // namespace

DataView::DataView(platform::Form& owner, const QString& name, const Config& config)
    : QObject(&owner), owner_(owner), cursor_(cursorConfig(config)),
      requireBoundColumns_(config.requireBoundColumns) {
    setObjectName(name);
    // The controls are refilled before currentRowChanged is emitted, so a listener sees them
    // already updated.
    cursor_.setRowObserver([this] {
        showCurrentRow();
        Q_EMIT currentRowChanged();
    });
    cursor_.setRowsObserver([this] { fillGrids(); });
    // A BankError while opening or closing is shown over the owner instead of escaping the load or
    // unload.
    owner_.whenLoaded([this] { guarded(&owner_, [this] { openIfReady(); }); });
    owner_.whenUnloading([this] { guarded(&owner_, [this] { close(); }); });
}

DataView::~DataView() = default;

// Opens once; a view already open or a placeholder source is left alone.
void DataView::openIfReady() {
    if (isOpen() || cursor_.isPlaceholder())
        return;
    refresh();
}

// Before each refresh the cursor is given the columns of every live non-grid binding, so it can
// check the source has them; grid columns are never required.
void DataView::refresh() {
    if (requireBoundColumns_) {
        QStringList bound;
        for (const auto& binding : bindings_) {
            if (binding->kind != BindingKind::Grid && binding->control)
                bound << binding->column;
        }
        cursor_.requireColumns(bound);
    }
    cursor_.refresh();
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
    connect(control, &QCheckBox::stateChanged, this,
            [this, column](int state) { checkChanged(column, state); });
}

// Ignored while showCurrentRow sets the boxes, with no current row, and for the greyed state, so
// showing a null never writes; otherwise 1 or 0 becomes the column's pending value.
void DataView::checkChanged(const QString& column, int state) {
    if (showing_ || !hasCurrentRow() || state == Qt::PartiallyChecked)
        return;
    cursor_.setPending(cursor_.findColumn(column),
                       QVariant(static_cast<qlonglong>(state == Qt::Checked ? 1 : 0)));
}

// Filled at once, so a grid bound after the cursor has read its rows still shows them.
void DataView::bindGrid(QTableWidget* grid, const QStringList& columns) {
    bindings_.push_back(std::make_unique<Binding>(Binding{BindingKind::Grid, grid, {}, columns}));
    // A cell too narrow for its text tells it whole, as plain text.
    grid->setItemDelegate(new platform::PlainToolTipDelegate(grid)); // owned by the grid
    fillGrids();
}

void DataView::showCurrentRow() {
    showing_ = true;
    for (const auto& binding : bindings_) {
        if (!binding->control || binding->kind == BindingKind::Grid)
            continue;
        // A column the source lacks, or no current row, shows as empty.
        const QVariant value = cursor_.hasColumn(binding->column) && hasCurrentRow()
                                   ? cursor_.field(binding->column)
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
            // With no current row a box shows unticked, not greyed.
            const Qt::CheckState state = hasCurrentRow() ? checkState(value) : Qt::Unchecked;
            // Tristate only while a null is shown, so a click on a stored value toggles between
            // ticked and unticked.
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

// Rebuilds each live grid from scratch: one row per record, one cell per listed column, enabled
// but not selectable or editable, with its whole shown text as tooltip.
void DataView::fillGrids() {
    for (const auto& binding : bindings_) {
        if (binding->kind != BindingKind::Grid || !binding->control)
            continue;
        auto* grid = static_cast<QTableWidget*>(binding->control.data());
        grid->clearContents();
        grid->setColumnCount(static_cast<int>(binding->gridColumns.size()));
        grid->setRowCount(recordCount());
        for (int c = 0; c < binding->gridColumns.size(); ++c) {
            const int index = cursor_.findColumn(binding->gridColumns[c]);
            for (int r = 0; r < recordCount(); ++r) {
                const QVariant value = cursor_.valueAt(r, index);
                auto item = std::make_unique<QTableWidgetItem>(displayText(value));
                item->setFlags(Qt::ItemIsEnabled);
                item->setToolTip(item->text());
                grid->setItem(r, c, item.release()); // the grid owns its items
            }
        }
    }
}

} // namespace question
