#include "progress/ProgressFigures.h"

#include <algorithm>
#include <map>

namespace progress {

QString examName(int exam) {
    return QStringLiteral("Exam #%1").arg(exam);
}

std::vector<ScoreSeries> scoreSeries(const std::vector<history::Attempt>& newestFirst) {
    std::map<int, ScoreSeries> byExam;
    for (auto attempt = newestFirst.rbegin(); attempt != newestFirst.rend(); ++attempt) {
        ScoreSeries& series = byExam[attempt->exam];
        series.exam = attempt->exam;
        series.name = examName(attempt->exam);
        series.points.push_back({attempt->endedAt, attempt->score});
    }
    std::vector<ScoreSeries> all;
    all.reserve(byExam.size());
    for (auto& [exam, series] : byExam)
        all.push_back(std::move(series));
    return all;
}

std::vector<CategoryFigure>
categoryFigures(const std::vector<history::AttemptCategories>& newestFirst) {
    std::vector<CategoryFigure> figures;
    if (newestFirst.empty())
        return figures;
    const size_t averaged = std::min(newestFirst.size(), static_cast<size_t>(kAveragedAttempts));
    for (const history::CategoryResult& latest : newestFirst.front().categories) {
        if (latest.questions <= 0)
            continue;
        CategoryFigure figure;
        figure.category = latest.category;
        figure.name = latest.name;
        figure.latest = latest.percent;
        int sum = 0;
        for (size_t a = 0; a < averaged; ++a) {
            for (const history::CategoryResult& result : newestFirst[a].categories) {
                if (result.category == latest.category && result.questions > 0) {
                    sum += result.percent;
                    ++figure.attemptsAveraged;
                }
            }
        }
        figure.average = static_cast<double>(sum) / figure.attemptsAveraged;
        figure.weak = figure.average < kWeakBelowPercent;
        figures.push_back(figure);
    }
    return figures;
}

QStringList weakCategories(const std::vector<CategoryFigure>& figures) {
    std::vector<CategoryFigure> weak;
    std::copy_if(figures.begin(), figures.end(), std::back_inserter(weak),
                 [](const CategoryFigure& figure) { return figure.weak; });
    std::stable_sort(weak.begin(), weak.end(),
                     [](const auto& a, const auto& b) { return a.average < b.average; });
    QStringList names;
    for (const CategoryFigure& figure : weak)
        names << figure.name;
    return names;
}

} // namespace progress
