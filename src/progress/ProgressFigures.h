#pragma once

#include "data/History.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// What the Progress window draws, worked out from the history apart from any widget: the
// score of every attempt over time, one series per exam, and per category the latest
// result beside the average of the last few attempts and the drills since, the weak ones
// named. The drill's set-up chooses its weak categories by the same averages.
namespace progress {

// A category whose average over the last attempts is below this percentage is weak.
inline constexpr int kWeakBelowPercent = 75;
// The number of newest attempts the category averages are taken over.
inline constexpr int kAveragedAttempts = 3;

struct ScorePoint {
    QDateTime when;
    int score = 0;
    // The attempt's place among the attempts of every exam, oldest first: the order of
    // attempts that ended in the same second.
    int place = 0;
};

// The attempts of one exam, oldest first.
struct ScoreSeries {
    int exam = 0;
    QString name; // "Exam #1"
    std::vector<ScorePoint> points;
};

struct CategoryFigure {
    int category = 0;
    QString name;
    int latest = 0;     // percent correct in the newest attempt
    double average = 0; // mean percent correct over the attempts averaged
    int attemptsAveraged = 0;
    bool weak = false; // average below kWeakBelowPercent
    // The drill answers given in the category since the oldest attempt averaged (every one
    // without attempts), counted in the average as one more result, and their percentage.
    int drillAnswers = 0;
    double drillPercent = 0;
    bool hasLatest = false; // the newest attempt had questions of the category
};

// One series per exam that has attempts, in exam order; attempts are given newest first.
std::vector<ScoreSeries> scoreSeries(const std::vector<history::Attempt>& newestFirst);

// Per category, its average: the mean of its percentages in the attempts given (newest
// first, at most kAveragedAttempts are used, only those in which the category had
// questions) and, when drill answers of it are given (see averagedSince), their percentage
// correct as one more result of the same weight as an attempt. Every category of those
// attempts or drills, in number order; weak when the average is below kWeakBelowPercent.
std::vector<CategoryFigure>
categoryAverages(const std::vector<history::AttemptCategories>& newestFirst,
                 const std::vector<history::CategoryTally>& drillsSince = {});

// The categories of the newest attempt (those with questions), each with its percentage
// there and its average as categoryAverages works it out, in the attempt's order.
std::vector<CategoryFigure>
categoryFigures(const std::vector<history::AttemptCategories>& newestFirst,
                const std::vector<history::CategoryTally>& drillsSince = {});

// From when drill answers count in the averages: the end of the oldest attempt averaged;
// invalid (every drill answer) when there is none.
QDateTime averagedSince(const std::vector<history::AttemptCategories>& newestFirst);

// The names of the weak categories, weakest first.
QStringList weakCategories(const std::vector<CategoryFigure>& figures);

// "Exam #2".
QString examName(int exam);

} // namespace progress
