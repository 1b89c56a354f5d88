#pragma once

#include <QStyledItemDelegate>

class QHelpEvent;

namespace platform {

// Tool tips guess their format: a text that looks like markup would be drawn as markup
// (a picture tag loads the picture). These show a text exactly as typed, with room to
// break a long unbroken run of letters, so the tip stays within the screen's width.
QString plainTextToolTip(const QString& text);
void showPlainToolTip(const QHelpEvent& event, QWidget* widget, const QString& text);

// Shows a cell's tool tip (its Qt::ToolTipRole) as plain text, and only when the cell is
// too narrow for its whole text.
class PlainToolTipDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

} // namespace platform
