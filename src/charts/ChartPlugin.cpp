#include "charts/ChartPlugin.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <QCursor>
#include <QPainter>
#include <QSet>
#include <QToolTip>

#include <algorithm>
#include <iterator>
#include <limits>

namespace charts {
namespace {

// Above this many points a line shows no marker on each, which would only blot it.
constexpr int kMostMarkedPoints = 60;
// The span shown when every attempt ended at the same moment, in seconds.
constexpr qint64 kSmallestSpan = 3600;

QChartView* viewOf(QChart* chart, const char* name, const QString& accessibleName,
                   QWidget* parent) {
    auto* view = new QChartView(chart, parent); // the view owns its chart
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

    // One line through every attempt in time order; each exam's points drawn over it with
    // a marker of their own, the score written beside each and told again by the tooltip.
    struct Point {
        qint64 at;
        int score;
        int place;
    };
    std::vector<Point> all;
    for (const progress::ScoreSeries& exam : series) {
        for (const progress::ScorePoint& point : exam.points)
            all.push_back({point.when.toMSecsSinceEpoch(), point.score, point.place});
    }
    std::sort(all.begin(), all.end(), [](const Point& a, const Point& b) {
        return a.at != b.at ? a.at < b.at : a.place < b.place;
    });
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Score"));
    {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(all.size()));
        for (const Point& point : all) {
            first = std::min(first, point.at);
            last = std::max(last, point.at);
            points.append(QPointF(static_cast<qreal>(point.at), point.score));
        }
        line->replace(points);
    }
    line->setColor(QColor(90, 90, 90));
    chart->addSeries(line);
    line->attachAxis(time);
    line->attachAxis(score);
    const bool marked = all.size() <= static_cast<size_t>(kMostMarkedPoints);
    static const QScatterSeries::MarkerShape kShapes[] = {
        QScatterSeries::MarkerShapeCircle,   QScatterSeries::MarkerShapeRectangle,
        QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeRotatedRectangle,
        QScatterSeries::MarkerShapeStar,     QScatterSeries::MarkerShapePentagon};
    static const QColor kColours[] = {QColor(0, 92, 160), QColor(214, 120, 0), QColor(40, 140, 60),
                                      QColor(120, 60, 160)};
    size_t index = 0;
    for (const progress::ScoreSeries& exam : series) {
        auto* markers = new QScatterSeries;
        markers->setName(exam.name);
        markers->setMarkerShape(kShapes[index % std::size(kShapes)]);
        markers->setColor(kColours[index % std::size(kColours)]);
        markers->setMarkerSize(11);
        ++index;
        QList<QPointF> points;
        for (const progress::ScorePoint& point : exam.points)
            points.append(QPointF(static_cast<qreal>(point.when.toMSecsSinceEpoch()), point.score));
        markers->replace(points);
        markers->setPointLabelsFormat(QStringLiteral("@yPoint"));
        markers->setPointLabelsVisible(marked);
        markers->setPointLabelsClipping(false);
        markers->setVisible(marked);
        const QString name = exam.name;
        QObject::connect(
            markers, &QScatterSeries::hovered, markers, [name](const QPointF& point, bool entered) {
                if (!entered) {
                    QToolTip::hideText();
                    return;
                }
                const QDateTime when =
                    QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(point.x()));
                QToolTip::showText(QCursor::pos(),
                                   QStringLiteral("%1, %2: score %3")
                                       .arg(name.toHtmlEscaped(),
                                            when.toString(QStringLiteral("d MMM yyyy hh:mm")))
                                       .arg(static_cast<int>(point.y())));
            });
        chart->addSeries(markers);
        markers->attachAxis(time);
        markers->attachAxis(score);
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
    QPen dashed(QColor(160, 0, 0));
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
    auto* latest = new QBarSet(QStringLiteral("Latest attempt"));
    const bool withDrills =
        std::any_of(categories.begin(), categories.end(),
                    [](const progress::CategoryFigure& figure) { return figure.drillAnswers > 0; });
    auto* average =
        new QBarSet(QStringLiteral("Average of the last %1%2")
                        .arg(progress::kAveragedAttempts)
                        .arg(withDrills ? QStringLiteral(" and drills since") : QString()));
    latest->setColor(QColor(0, 92, 160));
    average->setColor(QColor(150, 190, 225));
    // The weak categories' bars stand out in red besides their marked labels.
    latest->setSelectedColor(QColor(176, 32, 32));
    average->setSelectedColor(QColor(236, 150, 150));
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
    threshold->setName(QStringLiteral("Weak below %1 %").arg(weakBelowPercent));
    threshold->append(weakBelowPercent, -0.5);
    threshold->append(weakBelowPercent, static_cast<qreal>(categories.size()) - 0.5);
    QPen dashed(QColor(160, 0, 0));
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
    return viewOf(chart, "chtCategories",
                  QStringLiteral("Chart of each category: the latest attempt against the "
                                 "average of the last three"),
                  parent);
}

} // namespace charts
