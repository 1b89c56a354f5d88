#pragma once

#include "data/DrillPool.h"
#include "data/History.h"
#include "data/Objectives.h"
#include "session/ExamSession.h"
#include "study/StudyModel.h"

#include <QString>

#include <map>
#include <random>
#include <set>
#include <vector>

namespace sqlite {
class Database;
}

// The choice of a drill's questions, apart from any widget: what the set-up reads as it
// opens, which questions match what the candidate chose, and the drill itself, the
// matching questions in a uniformly random order (the due ones most overdue first).
namespace drill {

// Which of the questions a drill asks.
enum class Source {
    New,    // never answered in an exam or a drill
    Due,    // due for review by the study model
    Missed, // answered wrongly or left unanswered before
    All,
};

// What the candidate chose in the set-up.
struct DrillChoice {
    int exam = 0;             // 1 to 3; 0 for all three exams together
    bool withPool = true;     // the practice pool's questions too, whatever the exam
    std::set<int> categories; // the ticked category numbers
    // Objectives unticked under their category: their questions are left out.
    std::set<QString> leftOutObjectives;
    Source source = Source::All;
    int limit = 0; // the most questions asked; 0 for all that match
};

// What the set-up reads once as it opens.
struct DrillSource {
    drillpool::Pool pool;
    // The objective number of each question of the pool, in its order; empty for none.
    std::vector<QString> objectiveOf;
    std::vector<data::objectives::Objective> objectives; // in the source's order
    // In exam and ID order (see history::missedQuestions).
    std::vector<history::QuestionKey> missed;
    // Due for review, most overdue first, and the same as a set.
    std::vector<history::QuestionKey> due;
    std::set<history::QuestionKey> dueSet;
    // Every question answered at least once, in an exam or a drill.
    std::set<history::QuestionKey> seen;
    // The study model's mastery of each category with answers; weak below 75 %.
    std::map<int, study::Mastery> mastery;
    // Why the history cannot be used (damaged, newer); empty when it can.
    QString historyProblem;
    bool hasAnswers = false; // the history holds any answer, of an exam or a drill
};

// Reads the questions, their objectives, the missed ones, and through the study model (a
// replay of the answer log at `now`, wall seconds) the due ones and each category's mastery.
// A history that cannot be used counts as none, and says why. Throws data::BankError when
// the exams' tables cannot be read.
DrillSource readDrillSource(sqlite::Database& db, qint64 now);

// The category's mastery, or nullptr when it has no answers.
const study::Mastery* standingOf(const DrillSource& source, int category);

// Whether a question is in the choice's exams (or the pool), categories, objectives and
// source. `index` is its place in source.pool.questions.
bool matches(const DrillSource& source, const DrillChoice& choice, size_t index);
int matchingCount(const DrillSource& source, const DrillChoice& choice);
// The questions matching the choice but for its source, given another source: the count a
// source's button shows.
int countFor(const DrillSource& source, DrillChoice choice, Source asked);
// The questions of the choice's exams (and pool) in one category, whatever is ticked.
int questionsIn(const DrillSource& source, const DrillChoice& choice, int category);
// The same for one objective.
int questionsOfObjective(const DrillSource& source, const DrillChoice& choice,
                         const QString& objective);

// A drill: every matching question in a uniformly random order (std::shuffle), cut at the
// choice's limit, which makes a uniformly random choice of that many; due questions are
// asked most overdue first instead, the most overdue kept when cut.
std::vector<session::DrillQuestion> drawDrill(const DrillSource& source, const DrillChoice& choice,
                                              std::mt19937_64& engine);
// The same questions in a new uniformly random order.
std::vector<session::DrillQuestion> shuffled(std::vector<session::DrillQuestion> questions,
                                             std::mt19937_64& engine);

// The engine for a drill's shuffle: seeded with the session's DrillSeed when it is set,
// else from the clock.
std::mt19937_64 drillEngine(const session::ExamSession& session);

} // namespace drill
