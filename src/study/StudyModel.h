#pragma once

#include "data/DrillPool.h"
#include "data/History.h"
#include "study/Fsrs.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

// What the candidate knows, which questions are due again and how ready the candidate is
// to pass: pure functions over the answer log the history keeps (history::answerLog), the
// study settings and the time "now". Nothing here reads or writes the bank; everything it
// gives can be worked out again from the log. docs/study-model.md says how and why.
namespace study {

// --- The numbers the model is made of ---------------------------------------------------

// Answers lose half their weight in this many days.
inline constexpr double kHalfLifeDays = 14.0;
// A later answer of a question already seen moves the question's standing at most this
// much of a first sight, and only by the part of it that the question's own memory (FSRS
// recall) does not explain.
inline constexpr double kLaterAnswerWeight = 0.5;
// Mastery below this is weak.
inline constexpr double kWeakBelow = 0.75;
// The prior of a category: this many answers' worth at the mean of all categories.
inline constexpr double kPriorAnswers = 2.0;
// Readiness needs at least this many questions seen in every category the exam asks.
inline constexpr int kMinimumQuestionsSeen = 5;
// Posterior draws for the readiness range, and the seed that makes the range the same at
// every opening.
inline constexpr int kReadinessDraws = 2000;
inline constexpr std::uint64_t kReadinessSeed = 0x5eed5eedULL;
// How many attempts with a stored readiness before the trust sentence.
inline constexpr int kTrustAttempts = 5;
inline constexpr qint64 kSecondsPerDay = 86400;

// The day an answer or "now" falls on (whole days of history::wallSeconds).
qint64 dayOf(qint64 wallSeconds);

// How an answer is rated: right is Good, right but marked for review is Hard, wrong or
// unanswered is Again.
fsrs::Rating rating(const history::LoggedAnswer& answer);

// --- Memory of each question --------------------------------------------------------------

struct QuestionState {
    history::QuestionKey key;
    int category = -1; // of its newest answer
    QString objective;
    fsrs::MemoryState memory;
    qint64 firstAt = 0;
    qint64 lastAt = 0; // wallSeconds of its newest answer
    int answers = 0;
    int lapses = 0; // wrong or unanswered, first sight included
    bool lastCorrect = false;
    bool lastDrill = false; // whether its newest answer was a drill's
    // How far the question counts as known in its category: its first sight's outcome,
    // moved by later answers (see replay).
    double known = 0;
};

// The evidence of one category or objective: each question seen counts once, split
// between right and wrong by how far it is known, weighed by the age of its first sight.
struct Evidence {
    double right = 0;
    double wrong = 0;
    int questionsSeen = 0;
    int answers = 0;
};

// The replay of the log in time order (it must be in time order, as answerLog gives it):
// each question's memory state and standing, and each category's and objective's evidence
// as weighed at `now` (a question in the category and objective of its newest answer).
struct Replay {
    std::vector<QuestionState> questions; // in the order of their first answer
    std::map<int, Evidence> categories;
    std::map<QString, Evidence> objectives; // answers without an objective are left out
};
Replay replay(const std::vector<history::LoggedAnswer>& log, qint64 now);

// The same replay taken up where an earlier one left its questions (a cache of it): the
// answers added to the log since, in time order, continue it exactly as a replay of the
// whole log would.
class Replayer {
public:
    Replayer() = default;
    explicit Replayer(std::vector<QuestionState> questions);
    void add(const history::LoggedAnswer& answer);
    const std::vector<QuestionState>& questions() const { return questions_; }
    // Each category's and objective's evidence as weighed at `now`.
    Replay finish(qint64 now) &&;

private:
    std::vector<QuestionState> questions_;
    std::unordered_map<std::uint64_t, size_t> index_;
};

// The weight an answer's age gives it at `now`.
double ageWeight(qint64 answeredAt, qint64 now);

// --- Due for review -----------------------------------------------------------------------

struct Settings {
    double targetRetention = 0.9;  // 0.80 to 0.95
    std::optional<qint64> examDay; // dayOf the exam date, when one is set
};
Settings settingsFrom(const history::StudySettings& stored);

// The days a question's reviews fall on, each done as a right answer on its day, from its
// newest answer on. Without an exam date (or once it has passed): the one next review,
// when recall falls to the target (the interval rounded to whole days, at least one).
// With an exam date ahead: every review up to the exam day, the last one brought forward
// where needed so that recall on the exam day is at least the target; none when recall on
// the exam day already is.
std::vector<qint64> plannedReviewDays(const QuestionState& question, const Settings& settings,
                                      qint64 today);

struct DueQuestion {
    history::QuestionKey key;
    int category = -1;
    qint64 dueDay = 0;
    qint64 daysOverdue = 0; // 0 when due today
    double recallNow = 0;
};
// The questions whose next review day has come, most overdue first (then the lowest recall
// now, then exam and ID).
std::vector<DueQuestion> dueQuestions(const std::vector<QuestionState>& questions,
                                      const Settings& settings, qint64 now);

// --- Mastery --------------------------------------------------------------------------------

struct Mastery {
    int category = -1; // for a category
    QString objective; // for an objective
    QString name;
    double alpha = 1; // the Beta posterior
    double beta = 1;
    double mean = 0.5;
    double low = 0; // the 80 % interval
    double high = 1;
    int questionsSeen = 0;
    int answers = 0;
    bool weak = false; // mean below kWeakBelow
};
// The posterior of some evidence under the prior centred on `priorMean`.
Mastery mastery(const Evidence& evidence, double priorMean);
// The mean of all evidence together, the centre of every category's prior.
double pooledMean(const std::map<int, Evidence>& categories);
// Every category with evidence, weakest first.
std::vector<Mastery> categoryMastery(const Replay& replay,
                                     const std::map<int, QString>& names = {});
std::vector<Mastery> objectiveMastery(const Replay& replay);

// --- Readiness ------------------------------------------------------------------------------

// The score sheet's formula: the score of `wrongCount` wrong of `questionCount`
// (results/Scoring's scoring::score; passed in, the score sheet being above this layer).
using ScoreRule = int (*)(int questionCount, int wrongCount);

// The exam to be ready for: how many of its questions each category has, the pass score and
// the score sheet's formula.
struct ExamShape {
    std::map<int, int> questionsPerCategory; // -1: questions without a category
    std::map<int, QString> categoryNames;    // as the pool names them
    int passScore = 750;
    ScoreRule score = nullptr;
    int questionCount() const;
};
// An exam's shape from the pool: the categories of the exam's questions (exam 0: the three
// exams together), scaled to `questions` by largest remainder when the exam holds more.
ExamShape examShape(const drillpool::Pool& pool, int exam, int questions, int passScore,
                    ScoreRule score);

// The fewest right answers whose score reaches the pass score; questionCount() + 1 when
// none does.
int fewestRightToPass(const ExamShape& exam);
// The chance of each number of right answers, 0 to questionCount(), for the categories'
// chances of a right answer (a sum of binomials, by convolution).
std::vector<double> rightCountChances(const ExamShape& exam, const std::map<int, double>& chance);
double passChance(const ExamShape& exam, const std::map<int, double>& chance);
double expectedScore(const ExamShape& exam, const std::map<int, double>& chance);

struct Cost {
    int category = -1;
    QString name;
    int questions = 0;
    double expectedMissed = 0;
};

struct Readiness {
    bool enough = false;
    // Without enough answers: per category, how many more questions it needs seen.
    std::vector<std::pair<QString, int>> missing;
    double chance = 0; // exact, at the posterior means
    double low = 0;    // the 80 % range over the posterior draws
    double high = 0;
    double expectedScore = 0;
    int fewestRight = 0;
    std::vector<Cost> costs; // the categories that cost the most, largest first
};
Readiness readiness(const ExamShape& exam, const std::vector<Mastery>& categories,
                    int draws = kReadinessDraws, std::uint64_t seed = kReadinessSeed);

// --- Trust ----------------------------------------------------------------------------------

struct Trust {
    int attempts = 0; // attempts with a stored readiness
    bool enough = false;
    double brier = 0;
    double meanExpectedScore = 0;
    double meanActualScore = 0;
};
Trust trust(const std::vector<history::PredictionOutcome>& outcomes);

// --- Everything a window shows, in one call -------------------------------------------------

struct StudyView {
    Replay replay;
    Settings settings;
    std::vector<DueQuestion> due;
    std::vector<Mastery> categories; // weakest first
    std::vector<Mastery> objectives; // weakest first
    Readiness readiness;
    Trust trust;
    QString readinessLine; // "Readiness: 64 % chance of passing ..."
    QString costLine;      // the categories that cost the most, in words
    QString dueLine;       // "Due for review: N questions"
    QString trustLine;
    QString retentionLine; // what the target retention trades
};
// The same, over a replay already made (see study/StudyStore.h for the bank's).
StudyView evaluateReplay(Replay replay, const history::StudySettings& settings,
                         const ExamShape& exam,
                         const std::vector<history::PredictionOutcome>& outcomes, qint64 now,
                         const std::map<int, QString>& categoryNames = {});
StudyView evaluate(const std::vector<history::LoggedAnswer>& log,
                   const history::StudySettings& settings, const ExamShape& exam,
                   const std::vector<history::PredictionOutcome>& outcomes, qint64 now,
                   const std::map<int, QString>& categoryNames = {});

} // namespace study
