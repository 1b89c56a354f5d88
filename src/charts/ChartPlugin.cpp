#include "charts/ChartPlugin.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace charts {
namespace {

// Above this many points a line shows no marker on each, which would only blot it.
constexpr int kMostMarkedPoints = 60;
// The span shown when every attempt ended at the same moment, in seconds.
constexpr qint64 kSmallestSpan = 3600;

// The colours of the category chart, which its legend names one by one.
const QColor kLatestColour(0, 92, 160);
const QColor kAverageColour(150, 190, 225);
const QColor kLatestWeakColour(176, 32, 32);
const QColor kAverageWeakColour(236, 150, 150);
const QColor kLineColour(160, 0, 0);

// Qt Charts gives the axes on either side of a chart at most this share of its width and
// cuts longer labels short (CartesianChartLayout's maxAxisPortion).
constexpr double kAxisShare = 0.4;
// What a label takes beside its text: the margins of the text item that draws it, the
// padding between label and axis, and a few pixels for rounding.
constexpr int kLabelSurround = 2 * 4 + 5 + 6;
// Around the chart's plot: the chart's margins and the view's frame.
constexpr int kChartSurround = 2 * 4 + 2 * 2 + 4;
// The width a chart of scores asks for; the category chart asks for what its names need,
// up to a width beyond which a longer name is cut rather than the window widened.
constexpr int kScoreChartWidth = 420;
constexpr int kWidestCategoryChart = 820;
constexpr int kChartHeight = 300;

// A chart view that asks its layout for a width of its own choosing, since the width a
// graphics view asks for by default comes from its scene, not from what it draws.
class ChartView final : public QChartView {
public:
    ChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {}
    void setPreferredWidth(int width) {
        preferredWidth_ = width;
        updateGeometry();
    }
    QSize sizeHint() const override { return {preferredWidth_, kChartHeight}; }

private:
    int preferredWidth_ = kScoreChartWidth;
};

ChartView* viewOf(QChart* chart, const char* name, const QString& accessibleName, QWidget* parent) {
    auto* view = new ChartView(chart, parent); // the view owns its chart
    view->setObjectName(QString::fromLatin1(name));
    view->setAccessibleName(accessibleName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(300, 220);
    return view;
}

QChart* newChart(const QString& title) {
    auto* chart = new QChart;
    // Titles and labels here are ours or escaped; the chart reads them as rich text.
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

const QString kWeakMark = QStringLiteral("\u26A0 ");

QString latestName() {
    return QStringLiteral("Latest attempt");
}

QString averageName(const std::vector<progress::CategoryFigure>& categories) {
    const bool withDrills =
        std::any_of(categories.begin(), categories.end(),
                    [](const progress::CategoryFigure& figure) { return figure.drillAnswers > 0; });
    return QStringLiteral("Average of the last %1%2")
        .arg(progress::kAveragedAttempts)
        .arg(withDrills ? QStringLiteral(" and drills since") : QString());
}

QString thresholdName(int weakBelowPercent) {
    return QStringLiteral("Weak below %1 %").arg(weakBelowPercent);
}

// A label's text as drawn: the labels are rich text.
QString readAs(const QString& label) {
    QTextDocument document;
    document.setHtml(label);
    return document.toPlainText();
}

// A legend's sample of a colour: a bar, or a dashed line.
QPixmap swatch(const QColor& colour, bool line) {
    QPixmap pixmap(24, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (line) {
        QPen dashed(colour);
        dashed.setStyle(Qt::DashLine);
        dashed.setWidth(2);
        painter.setPen(dashed);
        painter.drawLine(0, 7, 24, 7);
    } else {
        painter.fillRect(QRect(2, 1, 20, 12), colour);
        painter.setPen(colour.darker(140));
        painter.drawRect(QRect(2, 1, 19, 11));
    }
    return pixmap;
}

// Qt Charts draws category labels as rich text: a name from the bank is escaped so that
// it reads as typed. Two categories of one name stay apart, since the axis keys on them.
QStringList categoryLabels(const std::vector<progress::CategoryFigure>& categories) {
    QStringList labels;
    QSet<QString> seen;
    for (const progress::CategoryFigure& figure : categories) {
        QString label = figure.name.simplified().toHtmlEscaped();
        if (label.isEmpty())
            label = QStringLiteral("Category %1").arg(figure.category);
        // The mark leads, so that a name cut short for room still shows it.
        if (figure.weak)
            label = kWeakMark + label;
        while (seen.contains(label))
            label += QLatin1Char(' ');
        seen.insert(label);
        labels << label;
    }
    return labels;
}

} // namespace

QWidget* ChartPlugin::scoreChart(const std::vector<progress::ScoreSeries>& series, int passMark,
                                 int scoreScale, QWidget* parent) {
    QChart* chart = newChart(QStringLiteral("Score of every attempt"));
    auto* time = new QDateTimeAxis;
    time->setTitleText(QStringLiteral("Attempt ended"));
    auto* score = new QValueAxis;
    score->setRange(0, scoreScale);
    score->setTickCount(6);
    score->setLabelFormat(QStringLiteral("%d"));
    score->setTitleText(QStringLiteral("Score"));
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(score, Qt::AlignLeft);

    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    for (const progress::ScoreSeries& exam : series) {
        auto* line = new QLineSeries;
        line->setName(exam.name);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(exam.points.size()));
        for (const progress::ScorePoint& point : exam.points) {
            const qint64 at = point.when.toMSecsSinceEpoch();
            first = std::min(first, at);
            last = std::max(last, at);
            points.append(QPointF(static_cast<qreal>(at), point.score));
        }
        line->replace(points);
        line->setPointsVisible(points.size() <= kMostMarkedPoints);
        chart->addSeries(line);
        line->attachAxis(time);
        line->attachAxis(score);
    }
    if (first > last)
        first = last = QDateTime::currentMSecsSinceEpoch();
    // A single moment still gets a span, with its points in the middle.
    const qint64 margin = std::max<qint64>((last - first) / 20, kSmallestSpan * 1000 / 2);
    time->setRange(QDateTime::fromMSecsSinceEpoch(first - margin),
                   QDateTime::fromMSecsSinceEpoch(last + margin));
    const bool manyDays = last - first > qint64(2) * 24 * 3600 * 1000;
    time->setFormat(manyDays ? QStringLiteral("d MMM yyyy") : QStringLiteral("d MMM hh:mm"));
    time->setTickCount(5);

    auto* pass = new QLineSeries;
    pass->setName(QStringLiteral("Pass mark (%1)").arg(passMark));
    pass->append(static_cast<qreal>(first - margin), passMark);
    pass->append(static_cast<qreal>(last + margin), passMark);
    QPen dashed(kLineColour);
    dashed.setStyle(Qt::DashLine);
    dashed.setWidth(2);
    pass->setPen(dashed);
    chart->addSeries(pass);
    pass->attachAxis(time);
    pass->attachAxis(score);
    return viewOf(chart, "chtScores",
                  QStringLiteral("Chart of the score of every attempt over time"), parent);
}

QWidget* ChartPlugin::categoryChart(const std::vector<progress::CategoryFigure>& categories,
                                    int weakBelowPercent, QWidget* parent) {
    QChart* chart = newChart(QStringLiteral("Categories: latest attempt and average"));
    auto* latest = new QBarSet(latestName());
    auto* average = new QBarSet(averageName(categories));
    latest->setColor(kLatestColour);
    average->setColor(kAverageColour);
    // The weak categories' bars stand out in red besides their marked labels.
    latest->setSelectedColor(kLatestWeakColour);
    average->setSelectedColor(kAverageWeakColour);
    // The first category reads at the top.
    for (auto figure = categories.rbegin(); figure != categories.rend(); ++figure) {
        latest->append(figure->latest);
        average->append(figure->average);
        if (figure->weak) {
            latest->selectBar(latest->count() - 1);
            average->selectBar(average->count() - 1);
        }
    }
    auto* bars = new QHorizontalBarSeries;
    bars->append(average);
    bars->append(latest);
    chart->addSeries(bars);

    QStringList labels = categoryLabels(categories);
    std::reverse(labels.begin(), labels.end());
    auto* names = new QBarCategoryAxis;
    names->append(labels);
    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setTickCount(6);
    percent->setLabelFormat(QStringLiteral("%d %%"));
    chart->addAxis(names, Qt::AlignLeft);
    chart->addAxis(percent, Qt::AlignBottom);
    bars->attachAxis(names);
    bars->attachAxis(percent);

    // The weak threshold across every category.
    auto* threshold = new QLineSeries;
    threshold->setName(thresholdName(weakBelowPercent));
    threshold->append(weakBelowPercent, -0.5);
    threshold->append(weakBelowPercent, static_cast<qreal>(categories.size()) - 0.5);
    QPen dashed(kLineColour);
    dashed.setStyle(Qt::DashLine);
    dashed.setWidth(2);
    threshold->setPen(dashed);
    chart->addSeries(threshold);
    // The line's y runs over the category places; it needs an axis of its own, hidden.
    auto* places = new QValueAxis;
    places->setRange(-0.5, static_cast<qreal>(categories.size()) - 0.5);
    places->setVisible(false);
    chart->addAxis(places, Qt::AlignRight);
    threshold->attachAxis(percent);
    threshold->attachAxis(places);
    // The window shows the legend (categoryLegend).
    chart->legend()->hide();
    ChartView* view = viewOf(chart, "chtCategories",
                             QStringLiteral("Chart of each category: the latest attempt against "
                                            "the average of the last three"),
                             parent);
    // Wide enough that the names' axis may take each name whole.
    const QFontMetrics metrics(names->labelsFont());
    int widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(readAs(label)));
    view->setPreferredWidth(
        std::clamp(static_cast<int>((widest + kLabelSurround) / kAxisShare) + kChartSurround,
                   kScoreChartWidth, kWidestCategoryChart));
    return view;
}

QWidget* ChartPlugin::categoryLegend(const std::vector<progress::CategoryFigure>& categories,
                                     int weakBelowPercent, QWidget* parent) {
    struct Entry {
        QColor colour;
        QString text;
        bool line = false;
    };
    const bool anyWeak =
        std::any_of(categories.begin(), categories.end(),
                    [](const progress::CategoryFigure& figure) { return figure.weak; });
    // Two columns, the latest attempt's colours left and the average's right.
    std::vector<std::pair<Entry, Entry>> rows = {
        {{kLatestColour, latestName()}, {kAverageColour, averageName(categories)}}};
    if (anyWeak) {
        rows.push_back(
            {{kLatestWeakColour, QStringLiteral("Latest attempt, %1weak category").arg(kWeakMark)},
             {kAverageWeakColour, QStringLiteral("Average, %1weak category").arg(kWeakMark)}});
    }
    auto* legend = new QWidget(parent); // owned by the window it is laid out in
    legend->setObjectName(QStringLiteral("lgdCategories"));
    legend->setAccessibleName(QStringLiteral("Legend of the category chart"));
    auto* grid = new QGridLayout(legend);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    int number = 0;
    const auto add = [&](const Entry& entry, int row, int column) {
        auto* sample = new QLabel(legend);
        sample->setPixmap(swatch(entry.colour, entry.line));
        sample->setAccessibleName(entry.text);
        auto* name = new QLabel(entry.text, legend);
        name->setObjectName(QStringLiteral("lblLegend%1").arg(++number));
        name->setTextFormat(Qt::PlainText);
        grid->addWidget(sample, row, column * 2);
        grid->addWidget(name, row, column * 2 + 1);
    };
    int row = 0;
    for (const auto& [left, right] : rows) {
        add(left, row, 0);
        add(right, row, 1);
        ++row;
    }
    add({kLineColour, thresholdName(weakBelowPercent), true}, row, 0);
    grid->setColumnStretch(3, 1);
    return legend;
}

} // namespace charts
