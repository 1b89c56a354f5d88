#pragma once

#include "data/DrillPool.h"
#include "data/History.h"
#include "progress/ProgressFigures.h"
#include "session/ExamSession.h"

#include <QString>

#include <random>
#include <set>
#include <vector>

namespace sqlite {
class Database;
}

// The choice of a drill's questions, apart from any widget: what the set-up reads as it
// opens, which questions match what the candidate ticked, and the drill itself, the
// matching questions in a uniformly random order.
namespace drill {

// What the candidate chose in the set-up.
struct DrillChoice {
    int exam = 0;             // 1 to 3; 0 for all three exams together
    std::set<int> categories; // the ticked category numbers
    bool missedOnly = false;  // only questions answered wrongly or left unanswered before
    int limit = 0;            // the most questions asked; 0 for all that match
};

// What the set-up reads once as it opens.
struct DrillSource {
    drillpool::Pool pool;
    // The pool's questions missed before, in exam and ID order (see
    // history::missedQuestions).
    std::vector<history::QuestionKey> missed;
    // Each category's average over the last attempts and the drills since
    // (progress::categoryAverages); a category without any result is not among them.
    std::vector<progress::CategoryFigure> standing;
    // Why the history cannot be used (damaged, newer); empty when it can.
    QString historyProblem;
    bool hasAnswers = false; // the history holds any answer, of an exam or a drill
};

// Reads the questions, the missed ones and the category results. A history that cannot be
// used counts as none, and says why. Throws data::BankError when the exams' tables cannot be
// read.
DrillSource readDrillSource(sqlite::Database& db);

// The category's result, or nullptr when it has none.
const progress::CategoryFigure* standingOf(const DrillSource& source, int category);

// Whether a question is in the choice's exams, categories and, asked for, the missed ones.
bool matches(const DrillSource& source, const DrillChoice& choice,
             const drillpool::PoolQuestion& question);
int matchingCount(const DrillSource& source, const DrillChoice& choice);
// The questions of the choice's exams in one category, whatever is ticked.
int questionsIn(const DrillSource& source, int exam, int category);

// A drill: every matching question in a uniformly random order (std::shuffle), cut at the
// choice's limit, which makes a uniformly random choice of that many.
std::vector<session::DrillQuestion> drawDrill(const DrillSource& source, const DrillChoice& choice,
                                              std::mt19937_64& engine);
// The same questions in a new uniformly random order.
std::vector<session::DrillQuestion> shuffled(std::vector<session::DrillQuestion> questions,
                                             std::mt19937_64& engine);

// The engine for a drill's shuffle: seeded with the session's DrillSeed when it is set,
// else from the clock.
std::mt19937_64 drillEngine(const session::ExamSession& session);

} // namespace drill
