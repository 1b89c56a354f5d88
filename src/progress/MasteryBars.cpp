/*
 * Paints one row per category, each with its name, a bar filled to the mean, a whisker from low to
 * high, and the value as text, then a dashed weak-threshold line and a word-wrapped legend. Every
 * geometry helper (top, rowHeight, nameRect, barRect, legendRect) is worked out again from the
 * font metrics and the current width on each call, so painting, the size hints and the tool tips
 * all see the same layout. setMastery replaces the rows, rebuilds the accessible description, and
 * asks for a new layout and a repaint.
 */
#include "progress/MasteryBars.h"

#include "study/StudyTexts.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace progress {
namespace {

constexpr int kGap = 8;
// The bar width minimumSizeHint reserves; sizeHint adds half of it again, so the preferred bar is
// 240 pixels.
constexpr int kSmallestBar = 160;
const QColor kBarColour(0, 92, 160);
const QColor kWeakColour(176, 32, 32);
const QColor kWhiskerColour(20, 20, 20);
const QColor kThresholdColour(160, 0, 0);
// Put before the names of weak categories by nameText, so nameWidth counts it too.
const QString kWeakMark = QStringLiteral("\u26A0 ");

} // namespace

QString MasteryBars::legendText() {
    // %1 appears twice, and arg fills both with the same threshold percentage.
    return QStringLiteral("Bar: mastery (blue; red when weak, below %1 %). Whisker: the 80 % "
                          "interval. Dashed line: %1 %.")
        .arg(study::percent(study::kWeakBelow));
}

MasteryBars::MasteryBars(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fraMastery"));
    setAccessibleName(QStringLiteral("Mastery of each category, weakest first"));
    // As wide as its names and bars need: the score chart beside it takes the rest.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
}

void MasteryBars::setMastery(std::vector<study::Mastery> categories) {
    rows_ = std::move(categories);
    QStringList described;
    for (const study::Mastery& m : rows_)
        described << nameText(m) + QStringLiteral(": ") + valueText(m);
    setAccessibleDescription(described.join(QStringLiteral("; ")));
    // The widest name and the number of rows set the size hints, so the layout must ask for them
    // again.
    updateGeometry();
    update();
}

QString MasteryBars::nameText(const study::Mastery& mastery) {
    // simplified turns line breaks and runs of spaces into single spaces, so a name stays on its
    // one row; a blank name falls back to the category number.
    QString name = mastery.name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("Category %1").arg(mastery.category);
    return mastery.weak ? kWeakMark + name : name;
}

QString MasteryBars::valueText(const study::Mastery& mastery) {
    return QStringLiteral("%1 % (%2–%3 %)")
        .arg(study::percent(mastery.mean))
        .arg(study::percent(mastery.low))
        .arg(study::percent(mastery.high));
}

int MasteryBars::rowHeight() const {
    // The bar takes 3 pixels off the top and bottom of this, so a font 16 pixels high gives rows
    // of 24 and bars of 18.
    return fontMetrics().height() + 8;
}

int MasteryBars::nameWidth() const {
    // The widest name over all rows, so every bar starts at the same x; 0 when there are no rows.
    int widest = 0;
    for (const study::Mastery& m : rows_)
        widest = std::max(widest, fontMetrics().horizontalAdvance(nameText(m)));
    return widest;
}

int MasteryBars::valueWidth() const {
    // The widest a value can read, so that the bars do not move as the figures change.
    return fontMetrics().horizontalAdvance(QStringLiteral("100 % (100–100 %)"));
}

int MasteryBars::legendHeight() const {
    // Kept at 1 or more so that a widget narrower than its margins still wraps the legend; the
    // height of 1000 only gives the wrap room to grow.
    const int width = std::max(1, this->width() - 2 * kGap);
    return fontMetrics()
               .boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, legendText())
               .height() +
           kGap;
}

int MasteryBars::top() const {
    return fontMetrics().height() + kGap; // the title
}

QRect MasteryBars::nameRect(int row) const {
    return QRect(kGap, top() + row * rowHeight(), nameWidth(), rowHeight());
}

QRect MasteryBars::barRect(int row) const {
    const int left = kGap + nameWidth() + kGap;
    // With width 600, nameWidth 100 and valueWidth 120: left is 116, right 464, so the bar is 348
    // wide; std::max keeps it at 1 pixel when the widget is too narrow.
    const int right = width() - kGap - valueWidth() - kGap;
    return QRect(left, top() + row * rowHeight() + 3, std::max(right - left, 1), rowHeight() - 6);
}

QSize MasteryBars::minimumSizeHint() const {
    // With nameWidth 100 and valueWidth 120 this is 8+100+8+160+8+120+8 = 412.
    const int width = kGap + nameWidth() + kGap + kSmallestBar + kGap + valueWidth() + kGap;
    const int rows = static_cast<int>(rows_.size());
    // The legend as high as it wraps at this width, so that none of it is cut.
    const int legend =
        fontMetrics()
            .boundingRect(QRect(0, 0, width - 2 * kGap, 1000), Qt::TextWordWrap, legendText())
            .height();
    // The title, the rows, half a gap, the legend and two gaps below, in the same order as
    // legendRect lays them out.
    return QSize(width, top() + rows * rowHeight() + kGap / 2 + legend + 2 * kGap);
}

QSize MasteryBars::sizeHint() const {
    const QSize least = minimumSizeHint();
    return QSize(least.width() + kSmallestBar / 2, least.height());
}

void MasteryBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(kGap, 0, width() - 2 * kGap, top()), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Mastery of each category, weakest first"));
    painter.setFont(font());
    const int rows = static_cast<int>(rows_.size());
    for (int r = 0; r < rows; ++r) {
        const study::Mastery& m = rows_[static_cast<size_t>(r)];
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(nameRect(r), Qt::AlignLeft | Qt::AlignVCenter, nameText(m));
        const QRect bar = barRect(r);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::AlternateBase));
        painter.drawRect(bar);
        painter.setBrush(m.weak ? kWeakColour : kBarColour);
        // mean is a share from 0 to 1 of the bar, so 0.6 fills 208.8 of a bar 348 pixels wide.
        painter.drawRect(QRectF(bar.left(), bar.top(), bar.width() * m.mean, bar.height()));
        // The interval's whisker across the bar's middle, with caps.
        const qreal low = bar.left() + bar.width() * m.low;
        const qreal high = bar.left() + bar.width() * m.high;
        const qreal mid = bar.center().y();
        painter.setPen(QPen(kWhiskerColour, 2));
        painter.drawLine(QPointF(low, mid), QPointF(high, mid));
        painter.drawLine(QPointF(low, bar.top() + 2), QPointF(low, bar.bottom() - 2));
        painter.drawLine(QPointF(high, bar.top() + 2), QPointF(high, bar.bottom() - 2));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(bar.right() + kGap, bar.top(), valueWidth() + kGap, bar.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, valueText(m));
    }
    // Only with rows, because the line runs from the first bar's top to the last bar's bottom.
    if (rows > 0) {
        const QRect first = barRect(0);
        // The threshold uses the same 0-to-1 scale as mean, low and high, so it lines up with the
        // bars.
        const qreal x = first.left() + first.width() * study::kWeakBelow;
        QPen dashed(kThresholdColour, 2);
        dashed.setStyle(Qt::DashLine);
        painter.setPen(dashed);
        painter.drawLine(QPointF(x, first.top()), QPointF(x, barRect(rows - 1).bottom()));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(legendRect(), Qt::TextWordWrap, legendText());
}

QRect MasteryBars::legendRect() const {
    const int rows = static_cast<int>(rows_.size());
    // Half a gap below the last row, as minimumSizeHint counts it, but wrapped at the current
    // width.
    return QRect(kGap, top() + rows * rowHeight() + kGap / 2, width() - 2 * kGap, legendHeight());
}

bool MasteryBars::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
            // The hit area covers the whole width of the row, not only the name.
            const QRect row(0, nameRect(r).top(), width(), rowHeight());
            if (row.contains(help->pos())) {
                const study::Mastery& m = rows_[static_cast<size_t>(r)];
                QToolTip::showText(help->globalPos(),
                                   QStringLiteral("%1: mastery %2, from %3 questions seen")
                                       .arg(nameText(m), valueText(m))
                                       .arg(m.questionsSeen),
                                   this);
                return true;
            }
        }
        // No row under the pointer: any tip still shown is hidden.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

} // namespace progress
