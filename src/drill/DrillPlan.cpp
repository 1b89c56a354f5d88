/*
 * Builds what a drill's set-up needs and picks a drill's questions from it. readDrillSource reads
 * the bank in one pass: the pool, each pool question's objective (kept in step with pool.questions
 * by index), the missed, due and seen keys, and each category's mastery. Everything after that
 * reads only the DrillSource. matches is the full filter on exam, category, objective and source;
 * matchingCount, countFor and drawDrill go through it, while questionsIn and questionsOfObjective
 * test only exam and category or objective. drawDrill keeps the due order for Due, shuffles every
 * other source, and then cuts the list at the limit.
 */
#include "drill/DrillPlan.h"

#include "data/Sqlite.h"
#include "study/StudyStore.h"

#include <algorithm>
#include <chrono>

namespace drill {
namespace {

history::QuestionKey keyOf(const drillpool::PoolQuestion& question) {
    return {question.exam, question.id};
}

// In the choice's exams (the pool's questions go with the pool, whatever the exam).
bool inExams(const DrillChoice& choice, const drillpool::PoolQuestion& question) {
    // A pool question is taken only when the pool is ticked, whatever the chosen exam.
    if (question.exam == drillpool::kPracticePool)
        return choice.withPool;
    // Exam 0 takes the questions of every exam. So with exam 0 and withPool false, every question
    // outside the pool passes this test.
    return choice.exam == 0 || question.exam == choice.exam;
}

// New means the key is absent from seen, so when no answer was ever given (seen is empty) every
// question counts as new. Missed uses a binary search, which relies on missed being sorted in
// QuestionKey order.
bool fromSource(const DrillSource& source, Source asked, const history::QuestionKey& key) {
    switch (asked) {
    case Source::New:
        return source.seen.count(key) == 0;
    case Source::Due:
        return source.dueSet.count(key) != 0;
    case Source::Missed:
        return std::binary_search(source.missed.begin(), source.missed.end(), key);
    case Source::All:
        break;
    }
    // All reaches here through the break, and so does any value outside the four cases; all of
    // them accept every question.
    return true;
}

} // namespace

DrillSource readDrillSource(sqlite::Database& db, qint64 now) {
    DrillSource source;
    source.pool = drillpool::readPool(db);
    const data::objectives::Catalogue catalogue = data::objectives::readCatalogue(db);
    source.objectives = catalogue.objectives;
    // objectiveOf gets exactly one entry per pool question, in the same order, with an empty
    // string where the catalogue has no objective. matches and questionsOfObjective depend on this
    // to index it by a question's place.
    source.objectiveOf.reserve(source.pool.questions.size());
    for (const drillpool::PoolQuestion& question : source.pool.questions) {
        const auto found = catalogue.questionObjective.find({question.exam, question.id});
        source.objectiveOf.push_back(found == catalogue.questionObjective.end() ? QString()
                                                                                : found->second);
    }
    const history::Availability availability = history::check(db);
    // An unusable history stops here with the reason kept. missed, due, seen and mastery stay
    // empty and hasAnswers stays false, so Missed and Due find nothing and New finds every
    // question.
    if (!availability.usable()) {
        source.historyProblem = availability.problem;
        return source;
    }
    source.hasAnswers = history::hasAnswers(db);
    std::vector<history::QuestionKey> questions;
    questions.reserve(source.pool.questions.size());
    for (const drillpool::PoolQuestion& question : source.pool.questions)
        questions.push_back(keyOf(question));
    // missed is read even when the history holds no answer; hasAnswers only decides whether the
    // study model's replay below runs.
    source.missed = history::missedQuestions(db, questions);
    if (!source.hasAnswers)
        return source;

    // The study model's view of the log: a drill answer logged a moment ago is in it, so the
    // next opening shows its effect on what is due and on the mastery.
    const study::Replay replay = study::replayBank(db, now);
    // Every question the replay knows counts as seen; this is the set the New source excludes.
    for (const study::QuestionState& question : replay.questions)
        source.seen.insert(question.key);
    const study::Settings settings = study::settingsFrom(history::studySettings(db));
    // due keeps the order dueQuestions returns, which drawDrill asks in; dueSet holds the same
    // keys for fromSource's lookups.
    for (const study::DueQuestion& due : study::dueQuestions(replay.questions, settings, now)) {
        source.due.push_back(due.key);
        source.dueSet.insert(due.key);
    }
    // Only categories the replay reports get an entry, so standingOf returns nullptr for any other
    // category.
    for (const study::Mastery& mastery : study::categoryMastery(replay))
        source.mastery[mastery.category] = mastery;
    return source;
}

const study::Mastery* standingOf(const DrillSource& source, int category) {
    const auto found = source.mastery.find(category);
    return found == source.mastery.end() ? nullptr : &found->second;
}

// The tests run in order: exam or pool, ticked category, left-out objective, then source. A
// question past the end of objectiveOf counts as having no objective, and no unticked objective
// can exclude it. Example: exam 2, categories {3}, source Missed; a category 3 question of exam 2
// passes only when its key is in missed.
bool matches(const DrillSource& source, const DrillChoice& choice, size_t index) {
    const drillpool::PoolQuestion& question = source.pool.questions[index];
    if (!inExams(choice, question) || choice.categories.count(question.category) == 0)
        return false;
    const QString objective =
        index < source.objectiveOf.size() ? source.objectiveOf[index] : QString();
    if (!objective.isEmpty() && choice.leftOutObjectives.count(objective) != 0)
        return false;
    return fromSource(source, choice.source, keyOf(question));
}

int matchingCount(const DrillSource& source, const DrillChoice& choice) {
    int count = 0;
    for (size_t i = 0; i < source.pool.questions.size(); ++i)
        count += matches(source, choice, i) ? 1 : 0;
    return count;
}

// choice is taken by value, so its source can be swapped for the button's count without changing
// the caller's choice.
int countFor(const DrillSource& source, DrillChoice choice, Source asked) {
    choice.source = asked;
    return matchingCount(source, choice);
}

// Ignores the ticked categories, objectives and source; only the exam test and the category number
// apply.
int questionsIn(const DrillSource& source, const DrillChoice& choice, int category) {
    return static_cast<int>(
        std::count_if(source.pool.questions.begin(), source.pool.questions.end(),
                      [&](const drillpool::PoolQuestion& question) {
                          return question.category == category && inExams(choice, question);
                      }));
}

// Compares objectives exactly, so an empty objective counts the questions that have no objective.
int questionsOfObjective(const DrillSource& source, const DrillChoice& choice,
                         const QString& objective) {
    int count = 0;
    for (size_t i = 0; i < source.pool.questions.size(); ++i) {
        if (i < source.objectiveOf.size() && source.objectiveOf[i] == objective &&
            inExams(choice, source.pool.questions[i]))
            ++count;
    }
    return count;
}

std::vector<session::DrillQuestion> drawDrill(const DrillSource& source, const DrillChoice& choice,
                                              std::mt19937_64& engine) {
    std::vector<session::DrillQuestion> questions;
    if (choice.source == Source::Due) {
        // Most overdue first: the review that has waited longest is asked first.
        std::map<history::QuestionKey, size_t> place;
        for (size_t i = 0; i < source.pool.questions.size(); ++i) {
            if (matches(source, choice, i))
                place[keyOf(source.pool.questions[i])] = i;
        }
        for (const history::QuestionKey& key : source.due) {
            if (place.count(key) != 0)
                questions.push_back({key.exam, key.id});
        }
    } else {
        for (size_t i = 0; i < source.pool.questions.size(); ++i) {
            if (matches(source, choice, i))
                questions.push_back({source.pool.questions[i].exam, source.pool.questions[i].id});
        }
        // The order is a uniform shuffle, so cutting the front at the limit below gives a
        // uniformly random subset of that size.
        questions = shuffled(std::move(questions), engine);
    }
    // The cut keeps the front of the list, which for Due means the most overdue questions. A limit
    // of 0 or less keeps every match.
    if (choice.limit > 0 && static_cast<int>(questions.size()) > choice.limit)
        questions.resize(static_cast<size_t>(choice.limit));
    return questions;
}

std::vector<session::DrillQuestion> shuffled(std::vector<session::DrillQuestion> questions,
                                             std::mt19937_64& engine) {
    std::shuffle(questions.begin(), questions.end(), engine);
    return questions;
}

// A set DrillSeed gives the same engine, and so the same shuffle of the same list, every time.
// Otherwise the high-resolution clock's tick count seeds it, so the order varies from call to
// call.
std::mt19937_64 drillEngine(const session::ExamSession& session) {
    if (session.DrillSeed)
        return std::mt19937_64(*session.DrillSeed);
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return std::mt19937_64(static_cast<std::uint64_t>(now));
}

} // namespace drill
