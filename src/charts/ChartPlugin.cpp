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
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <iterator>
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

// The exams' markers, told apart by shape and colour; a few points are marked large and
// labelled, many small.
const QScatterSeries::MarkerShape kShapes[] = {
    QScatterSeries::MarkerShapeCircle,   QScatterSeries::MarkerShapeRectangle,
    QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeRotatedRectangle,
    QScatterSeries::MarkerShapeStar,     QScatterSeries::MarkerShapePentagon};
const QColor kColours[] = {QColor(0, 92, 160), QColor(214, 120, 0), QColor(40, 140, 60),
                           QColor(120, 60, 160)};
constexpr int kMarkedPointSize = 11;
constexpr int kManyPointSize = 5;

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

// A marker of `shape` as a picture of `size` pixels square, filled with `colour`.
QImage markerPicture(QScatterSeries::MarkerShape shape, const QColor& colour, int size) {
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(130), 0.8));
    painter.setBrush(colour);
    const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
    const QPointF centre = box.center();
    const double radius = box.width() / 2;
    // The corners of a regular shape around the centre, the first straight up.
    const auto regular = [&](int corners, double inner) {
        QPolygonF polygon;
        const int steps = inner > 0 ? 2 * corners : corners;
        for (int i = 0; i < steps; ++i) {
            const double angle = -M_PI / 2 + 2 * M_PI * i / steps;
            const double r = inner > 0 && i % 2 == 1 ? radius * inner : radius;
            polygon << centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
        }
        return polygon;
    };
    switch (shape) {
    case QScatterSeries::MarkerShapeRectangle:
        painter.drawRect(box);
        break;
    case QScatterSeries::MarkerShapeTriangle:
        painter.drawPolygon(
            QPolygonF{box.bottomLeft(), box.bottomRight(), QPointF(centre.x(), box.top())});
        break;
    case QScatterSeries::MarkerShapeRotatedRectangle:
        painter.drawPolygon(regular(4, 0));
        break;
    case QScatterSeries::MarkerShapeStar:
        painter.drawPolygon(regular(5, 0.5));
        break;
    case QScatterSeries::MarkerShapePentagon:
        painter.drawPolygon(regular(5, 0));
        break;
    default:
        painter.drawEllipse(box);
        break;
    }
    return picture;
}

// The labels of an exam's points: every point's score when the points are few.
void labelPoints(QXYSeries& markers, bool every) {
    markers.setPointLabelsFormat(QStringLiteral("@yPoint"));
    markers.setPointLabelsVisible(every);
    markers.setPointLabelsClipping(false);
}

// Of `points` in time order, the one nearest `at` in time (the nearer in score of two
// equally near).
QPointF nearest(const QList<QPointF>& points, const QPointF& at) {
    if (points.isEmpty())
        return at;
    const auto after = std::lower_bound(points.begin(), points.end(), at.x(),
                                        [](const QPointF& p, double x) { return p.x() < x; });
    if (after == points.begin())
        return *after;
    if (after == points.end())
        return points.back();
    const QPointF& before = *std::prev(after);
    const double toBefore = at.x() - before.x();
    const double toAfter = after->x() - at.x();
    if (toBefore != toAfter)
        return toBefore < toAfter ? before : *after;
    return std::abs(before.y() - at.y()) <= std::abs(after->y() - at.y()) ? before : *after;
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
    // Each moment is converted once: a local time's conversion asks the C library, which
    // looks at the time zone file every time.
    struct Point {
        qint64 at;
        int score;
        int place;
        size_t exam;
    };
    std::vector<Point> all;
    for (size_t exam = 0; exam < series.size(); ++exam) {
        for (const progress::ScorePoint& point : series[exam].points)
            all.push_back({point.when.toMSecsSinceEpoch(), point.score, point.place, exam});
    }
    std::sort(all.begin(), all.end(), [](const Point& a, const Point& b) {
        return a.at != b.at ? a.at < b.at : a.place < b.place;
    });
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Score"));
    std::vector<QList<QPointF>> examPoints(series.size());
    {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(all.size()));
        for (const Point& point : all) {
            first = std::min(first, point.at);
            last = std::max(last, point.at);
            points.append(QPointF(static_cast<qreal>(point.at), point.score));
            examPoints[point.exam].append(points.back());
        }
        line->replace(points);
    }
    line->setColor(QColor(90, 90, 90));
    chart->addSeries(line);
    line->attachAxis(time);
    line->attachAxis(score);
    const bool marked = all.size() <= static_cast<size_t>(kMostMarkedPoints);
    for (size_t index = 0; index < series.size(); ++index) {
        const progress::ScoreSeries& exam = series[index];
        const QScatterSeries::MarkerShape shape = kShapes[index % std::size(kShapes)];
        const QColor colour = kColours[index % std::size(kColours)];
        QList<QPointF>& points = examPoints[index];
        QXYSeries* markers = nullptr;
        if (marked) {
            auto* scatter = new QScatterSeries;
            scatter->setMarkerShape(shape);
            scatter->setColor(colour);
            scatter->setMarkerSize(kMarkedPointSize);
            markers = scatter;
        } else {
            // Many points are drawn small, which a scatter series would do with an object
            // each: a line without a pen paints the same markers as pictures, and its legend
            // entry has the exam's colour as the scatter series' has.
            auto* painted = new QLineSeries;
            QPen noLine(colour);
            noLine.setStyle(Qt::NoPen);
            painted->setPen(noLine);
            painted->setMarkerSize(kManyPointSize);
            painted->setLightMarker(markerPicture(shape, colour, kManyPointSize));
            markers = painted;
        }
        markers->setName(exam.name);
        markers->replace(points);
        labelPoints(*markers, marked);
        const QString name = exam.name;
        // The tooltip tells the attempt nearest the pointer, so that over a crowd of
        // markers it names one that is drawn there.
        QObject::connect(
            markers, &QXYSeries::hovered, markers, [name, points](const QPointF& at, bool entered) {
                if (!entered) {
                    QToolTip::hideText();
                    return;
                }
                const QPointF point = nearest(points, at);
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
