#pragma once

#include "progress/ProgressFigures.h"

#include <QtPlugin>

#include <vector>

class QWidget;

namespace progress {

// Draws the Progress window's charts. Qt Charts costs the program's start time and memory
// when it is linked, so the charts live in a plugin of their own (corvanti_charts), which
// the window loads when it first opens (see ChartLoader). The plugin sees only this
// interface and the plain figures; it uses nothing else of the program.
class ChartMaker {
public:
    virtual ~ChartMaker() = default;

    // The score of every attempt over time: a line per exam, points by the time each
    // attempt ended, and the pass mark as a line across. Object name "chtScores".
    virtual QWidget* scoreChart(const std::vector<ScoreSeries>& series, int passMark,
                                int scoreScale, QWidget* parent) = 0;
    // Per category, the latest attempt's percentage beside the average over the last
    // attempts (and the drills since, named so when any counts), the weak ones labelled so,
    // and the weak threshold as a line. Object name "chtCategories". Category names are
    // drawn as plain text, and the chart asks its layout for the width they need whole.
    virtual QWidget* categoryChart(const std::vector<CategoryFigure>& categories,
                                   int weakBelowPercent, QWidget* parent) = 0;
    // The category chart's legend, one entry for every colour and line it draws, each
    // named in words on one line (the chart itself has none: a chart's legend is one row
    // that cuts its names short). Object name "lgdCategories".
    virtual QWidget* categoryLegend(const std::vector<CategoryFigure>& categories,
                                    int weakBelowPercent, QWidget* parent) = 0;
};

} // namespace progress

#define CORVANTI_CHART_MAKER_IID "org.corvanti.ChartMaker/3"
Q_DECLARE_INTERFACE(progress::ChartMaker, CORVANTI_CHART_MAKER_IID)
