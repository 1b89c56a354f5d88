/*
 * Declares the plugin object that the Progress window loads through the progress::ChartMaker
 * interface. It builds three widgets: a score chart from score series with a pass mark and scale,
 * a category chart, and a legend. The chart and legend both mark categories below a weak
 * percentage.
 */
#pragma once

#include "progress/ChartMaker.h"

#include <QObject>

namespace charts {

// The Progress window's charts, drawn with Qt Charts.
class ChartPlugin final : public QObject, public progress::ChartMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CORVANTI_CHART_MAKER_IID)
    Q_INTERFACES(progress::ChartMaker)
public:
    QWidget* scoreChart(const std::vector<progress::ScoreSeries>& series, int passMark,
                        int scoreScale, QWidget* parent) override;
    QWidget* categoryChart(const std::vector<progress::CategoryFigure>& categories,
                           int weakBelowPercent, QWidget* parent) override;
    QWidget* categoryLegend(const std::vector<progress::CategoryFigure>& categories,
                            int weakBelowPercent, QWidget* parent) override;
};

} // namespace charts
