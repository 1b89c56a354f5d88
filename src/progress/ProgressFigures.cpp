/*
 * Works out what the Progress window draws from history lists given newest first. Scores become
 * one series per exam, and each category gets an average over up to kAveragedAttempts attempts
 * plus one result for its drills. categoryFigures narrows those averages to the newest attempt's
 * categories, weakCategories orders the weak ones, and averagedSince gives the moment from which
 * drill tallies are meant to count.
 */
#include "progress/ProgressFigures.h"

#include <algorithm>
#include <map>

namespace progress {

QString examName(int exam) {
    return QStringLiteral("Exam #%1").arg(exam);
}

// Walks the list oldest first through reverse iterators, so each series' points are oldest first
// and place counts up from 0 across every exam. For example, newest first A (exam 2), B (exam 1),
// C (exam 2) gives C place 0, B place 1 and A place 2, with exam 1 holding [B] and exam 2 holding
// [C, A]. The std::map returns the series in exam number order.
std::vector<ScoreSeries> scoreSeries(const std::vector<history::Attempt>& newestFirst) {
    std::map<int, ScoreSeries> byExam;
    int place = 0;
    for (auto attempt = newestFirst.rbegin(); attempt != newestFirst.rend(); ++attempt) {
        ScoreSeries& series = byExam[attempt->exam];
        series.exam = attempt->exam;
        series.name = examName(attempt->exam);
        series.points.push_back({attempt->endedAt, attempt->score, place++});
    }
    std::vector<ScoreSeries> all;
    all.reserve(byExam.size());
    for (auto& [exam, series] : byExam)
        all.push_back(std::move(series));
    return all;
}

std::vector<CategoryFigure>
categoryAverages(const std::vector<history::AttemptCategories>& newestFirst,
                 const std::vector<history::CategoryTally>& drillsSince) {
    struct Sum {
        CategoryFigure figure;
        double percents = 0;
    };
    std::map<int, Sum> sums;
    // At most kAveragedAttempts (3) attempts from the front, the newest, are used; fewer when
    // fewer are given.
    const size_t averaged = std::min(newestFirst.size(), static_cast<size_t>(kAveragedAttempts));
    for (size_t a = 0; a < averaged; ++a) {
        for (const history::CategoryResult& result : newestFirst[a].categories) {
            // A category with no questions in an attempt gives no result there, so it is neither
            // averaged as 0 nor created.
            if (result.questions <= 0)
                continue;
            Sum& sum = sums[result.category];
            sum.figure.category = result.category;
            // Attempts are read newest first, so the first name set is the newest one.
            if (sum.figure.name.isEmpty())
                sum.figure.name = result.name; // the newest name it had
            if (a == 0) {
                sum.figure.latest = result.percent;
                sum.figure.hasLatest = true;
            }
            sum.percents += result.percent;
            ++sum.figure.attemptsAveraged;
        }
    }
    // A drill tally is one more result, weighted like one attempt however many answers it has.
    // Example: attempts at 80 and 70 and drills at 30 of 40 (75) average (80+70+75)/3 = 75, which
    // is not weak because the test is a strict below 75.
    for (const history::CategoryTally& tally : drillsSince) {
        if (tally.answered <= 0)
            continue;
        Sum& sum = sums[tally.category];
        sum.figure.category = tally.category;
        sum.figure.drillAnswers = tally.answered;
        sum.figure.drillPercent = 100.0 * tally.correct / tally.answered;
        sum.percents += sum.figure.drillPercent;
    }
    std::vector<CategoryFigure> figures;
    figures.reserve(sums.size());
    for (auto& [category, sum] : sums) {
        // Each entry came from an attempt with questions or a tally with answers, so results is at
        // least 1 and the division is never by zero.
        const int results = sum.figure.attemptsAveraged + (sum.figure.drillAnswers > 0 ? 1 : 0);
        sum.figure.average = sum.percents / results;
        sum.figure.weak = sum.figure.average < kWeakBelowPercent;
        figures.push_back(sum.figure);
    }
    return figures;
}

std::vector<CategoryFigure>
categoryFigures(const std::vector<history::AttemptCategories>& newestFirst,
                const std::vector<history::CategoryTally>& drillsSince) {
    std::vector<CategoryFigure> figures;
    // With no attempts there is no newest attempt to list, so the result is empty even when drill
    // tallies are given.
    if (newestFirst.empty())
        return figures;
    const std::vector<CategoryFigure> averages = categoryAverages(newestFirst, drillsSince);
    // Keeps the newest attempt's category order rather than the number order of averages, looking
    // each category up by its number.
    for (const history::CategoryResult& latest : newestFirst.front().categories) {
        if (latest.questions <= 0)
            continue;
        const auto found =
            std::find_if(averages.begin(), averages.end(), [&](const CategoryFigure& figure) {
                return figure.category == latest.category;
            });
        if (found == averages.end())
            continue;
        CategoryFigure figure = *found;
        figure.name = latest.name;
        figures.push_back(figure);
    }
    return figures;
}

QDateTime averagedSince(const std::vector<history::AttemptCategories>& newestFirst) {
    if (newestFirst.empty())
        return {};
    const size_t averaged = std::min(newestFirst.size(), static_cast<size_t>(kAveragedAttempts));
    // The last of the averaged attempts is the oldest. With 5 attempts the index is 2, the third
    // newest.
    return newestFirst[averaged - 1].endedAt;
}

QStringList weakCategories(const std::vector<CategoryFigure>& figures) {
    std::vector<CategoryFigure> weak;
    std::copy_if(figures.begin(), figures.end(), std::back_inserter(weak),
                 [](const CategoryFigure& figure) { return figure.weak; });
    // A stable sort keeps categories with equal averages in the order they were given.
    std::stable_sort(weak.begin(), weak.end(),
                     [](const auto& a, const auto& b) { return a.average < b.average; });
    QStringList names;
    for (const CategoryFigure& figure : weak)
        names << figure.name;
    return names;
}

} // namespace progress
