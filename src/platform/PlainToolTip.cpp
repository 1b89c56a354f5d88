#include "platform/PlainToolTip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace platform {
namespace {

// A tip wraps at word boundaries only; a run of letters longer than this gets invisible
// break opportunities, so no line of the tip is wider than about a line of prose.
constexpr int kLongestUnbrokenRun = 40;
const QChar kZeroWidthSpace(0x200B);

} // namespace

QString plainTextToolTip(const QString& text) {
    QString breakable;
    breakable.reserve(text.size() + text.size() / kLongestUnbrokenRun + 1);
    int run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > kLongestUnbrokenRun && !c.isLowSurrogate()) {
            breakable += kZeroWidthSpace;
            run = 1;
        }
        breakable += c;
    }
    // pre-wrap keeps line breaks and runs of blanks as typed.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>")
        .arg(breakable.toHtmlEscaped());
}

void showPlainToolTip(const QHelpEvent& event, QWidget* widget, const QString& text) {
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event.globalPos(), plainTextToolTip(text), widget);
}

bool PlainToolTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
    // The style draws the text inside its rectangle with a margin on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
    const bool cut = cell.fontMetrics.horizontalAdvance(cell.text) > room.width() - 2 * margin;
    showPlainToolTip(*event, view, cut ? index.data(Qt::ToolTipRole).toString() : QString());
    return true;
}

} // namespace platform
