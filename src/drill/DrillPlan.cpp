#include "drill/DrillPlan.h"

#include "data/Sqlite.h"

#include <algorithm>
#include <chrono>

namespace drill {

DrillSource readDrillSource(sqlite::Database& db) {
    DrillSource source;
    source.pool = drillpool::readPool(db);
    const history::Availability availability = history::check(db);
    if (!availability.usable()) {
        source.historyProblem = availability.problem;
        return source;
    }
    source.hasAnswers = history::hasAnswers(db);
    std::vector<history::QuestionKey> questions;
    questions.reserve(source.pool.questions.size());
    for (const drillpool::PoolQuestion& question : source.pool.questions)
        questions.push_back({question.exam, question.id});
    source.missed = history::missedQuestions(db, questions);
    const std::vector<history::AttemptCategories> latest =
        history::latestCategoryResults(db, progress::kAveragedAttempts);
    source.standing = progress::categoryAverages(
        latest, history::drillCategoryTallies(db, progress::averagedSince(latest)));
    return source;
}

const progress::CategoryFigure* standingOf(const DrillSource& source, int category) {
    const auto found = std::find_if(
        source.standing.begin(), source.standing.end(),
        [category](const progress::CategoryFigure& figure) { return figure.category == category; });
    return found == source.standing.end() ? nullptr : &*found;
}

bool matches(const DrillSource& source, const DrillChoice& choice,
             const drillpool::PoolQuestion& question) {
    if (choice.exam != 0 && question.exam != choice.exam)
        return false;
    if (choice.categories.count(question.category) == 0)
        return false;
    return !choice.missedOnly ||
           std::binary_search(source.missed.begin(), source.missed.end(),
                              history::QuestionKey{question.exam, question.id});
}

int matchingCount(const DrillSource& source, const DrillChoice& choice) {
    return static_cast<int>(std::count_if(source.pool.questions.begin(),
                                          source.pool.questions.end(),
                                          [&](const drillpool::PoolQuestion& question) {
                                              return matches(source, choice, question);
                                          }));
}

int questionsIn(const DrillSource& source, int exam, int category) {
    return static_cast<int>(std::count_if(
        source.pool.questions.begin(), source.pool.questions.end(),
        [&](const drillpool::PoolQuestion& question) {
            return question.category == category && (exam == 0 || question.exam == exam);
        }));
}

std::vector<session::DrillQuestion> drawDrill(const DrillSource& source, const DrillChoice& choice,
                                              std::mt19937_64& engine) {
    std::vector<session::DrillQuestion> questions;
    for (const drillpool::PoolQuestion& question : source.pool.questions) {
        if (matches(source, choice, question))
            questions.push_back({question.exam, question.id});
    }
    questions = shuffled(std::move(questions), engine);
    if (choice.limit > 0 && static_cast<int>(questions.size()) > choice.limit)
        questions.resize(static_cast<size_t>(choice.limit));
    return questions;
}

std::vector<session::DrillQuestion> shuffled(std::vector<session::DrillQuestion> questions,
                                             std::mt19937_64& engine) {
    std::shuffle(questions.begin(), questions.end(), engine);
    return questions;
}

std::mt19937_64 drillEngine(const session::ExamSession& session) {
    if (session.DrillSeed)
        return std::mt19937_64(*session.DrillSeed);
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return std::mt19937_64(static_cast<std::uint64_t>(now));
}

} // namespace drill
