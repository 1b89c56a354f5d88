/*
 * Turns the answer log into study figures: per-question memory states, per-category and
 * per-objective evidence, due reviews, Beta-posterior mastery, exam readiness and prediction
 * trust. `Replayer::add` must receive answers in time order, because each update reads the
 * question's previous last answer and memory. `finish` then folds each question once into its
 * evidence, weighted by the age of its first sight. `readiness` convolves per-category binomials
 * at the posterior means for the exact pass chance, then repeats that with seeded Beta draws for
 * the range. `evaluateReplay` runs these in dependency order: readiness needs the category
 * masteries, and the sentences read the finished results.
 */
#include "study/StudyModel.h"

#include "study/Sampling.h"
#include "study/StudyTexts.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace study {

qint64 dayOf(qint64 wallSeconds) {
    // Floor division: a time before 1970 still falls on its own day.
    return wallSeconds >= 0 ? wallSeconds / kSecondsPerDay
                            : -((-wallSeconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

fsrs::Rating rating(const history::LoggedAnswer& answer) {
    // An unanswered question counts as Again even when its `correct` flag is set.
    if (!answer.correct || !answer.answered)
        return fsrs::Rating::Again;
    return answer.marked ? fsrs::Rating::Hard : fsrs::Rating::Good;
}

double ageWeight(qint64 answeredAt, qint64 now) {
    // Future timestamps clamp to age 0, so their weight is 1. An answer 14 days old weighs 0.5,
    // and one 28 days old weighs 0.25.
    const double days = std::max<qint64>(now - answeredAt, 0) / static_cast<double>(kSecondsPerDay);
    return std::exp2(-days / kHalfLifeDays);
}

namespace {

std::uint64_t packedKey(int exam, qlonglong id) {
    // The exam is shifted into bits 48 and up and the ID is XORed below it, so pairs stay apart
    // while IDs are non-negative and fit in 48 bits.
    return (static_cast<std::uint64_t>(exam) << 48) ^ static_cast<std::uint64_t>(id);
}

void addEvidence(Evidence& evidence, const QuestionState& question, qint64 now) {
    // For example, known 0.75 first seen 14 days ago adds 0.375 right and 0.125 wrong.
    // `questionsSeen` grows by one, however many answers the question has.
    const double weight = ageWeight(question.firstAt, now);
    evidence.right += weight * question.known;
    evidence.wrong += weight * (1.0 - question.known);
    ++evidence.questionsSeen;
    evidence.answers += question.answers;
}

} // namespace

Replayer::Replayer(std::vector<QuestionState> questions) : questions_(std::move(questions)) {
    // Rebuilds the lookup for questions from an earlier replay, so `add` continues them rather
    // than starting them again as new.
    index_.reserve(questions_.size() + 16);
    for (size_t i = 0; i < questions_.size(); ++i)
        index_.emplace(packedKey(questions_[i].key.exam, questions_[i].key.id), i);
}

void Replayer::add(const history::LoggedAnswer& answer) {
    const fsrs::Rating grade = rating(answer);
    const bool right = grade != fsrs::Rating::Again;
    // A new key maps to the index the question is about to get, and the `push_back` below fills
    // that index immediately.
    const auto [slot, isNew] =
        index_.try_emplace(packedKey(answer.exam, answer.questionId), questions_.size());
    if (isNew) {
        QuestionState state;
        state.key = {answer.exam, answer.questionId};
        // A first sight sets memory from the rating alone; no earlier state exists.
        state.memory = fsrs::initialState(grade);
        state.firstAt = answer.at;
        state.known = right ? 1.0 : 0.0;
        questions_.push_back(std::move(state));
    } else {
        QuestionState& state = questions_[slot->second];
        // Calendar-day difference, not 24-hour spans. An answer at 23:59 followed by one at 00:01
        // counts as one day, and a negative gap reaches `fsrs::next` as a same-day answer.
        const int days = static_cast<int>(dayOf(answer.at) - dayOf(state.lastAt));
        const double recall = fsrs::retrievability(std::max(days, 0), state.memory.stability);
        // A later answer moves the question's share towards its outcome only by what
        // the question's own memory does not explain, at most kLaterAnswerWeight: a
        // right one by the chance recall would have failed, a wrong one by the chance
        // it would have held. The same outcome again moves nothing, so a repeated
        // exam answered from memory, or a missed question missed again in a drill,
        // leaves the category where its first sights put it.
        if (right)
            state.known += kLaterAnswerWeight * (1.0 - recall) * (1.0 - state.known);
        else
            state.known -= kLaterAnswerWeight * recall * state.known;
        // Memory moves only after `known`, because `recall` must come from the stability before
        // this answer.
        state.memory = fsrs::next(state.memory, days, grade);
    }
    // Taken again here because `push_back` above may have moved the vector's storage.
    QuestionState& state = questions_[slot->second];
    state.category = answer.category;
    state.objective = answer.objective;
    state.lastAt = answer.at;
    ++state.answers;
    state.lapses += right ? 0 : 1;
    state.lastCorrect = right;
    state.lastDrill = answer.drill;
}

// Rvalue-qualified: the questions are moved out, so the replayer is spent afterwards.
Replay Replayer::finish(qint64 now) && {
    Replay result;
    result.questions = std::move(questions_);
    // Each question counts once in its category (and objective), dated by its first sight:
    // answering it again, however often, never makes it weigh more, so the questions a
    // drill chooses (the missed ones) never outweigh the rest.
    for (const QuestionState& question : result.questions) {
        // Category -1 means no category and adds to no category's evidence; likewise an empty
        // objective adds to no objective's evidence.
        if (question.category >= 0)
            addEvidence(result.categories[question.category], question, now);
        if (!question.objective.isEmpty())
            addEvidence(result.objectives[question.objective], question, now);
    }
    return result;
}

Replay replay(const std::vector<history::LoggedAnswer>& log, qint64 now) {
    Replayer replayer;
    for (const history::LoggedAnswer& answer : log)
        replayer.add(answer);
    return std::move(replayer).finish(now);
}

Settings settingsFrom(const history::StudySettings& stored) {
    Settings settings;
    // Out-of-range stored targets are pulled to the nearest end of 0.8..0.95.
    settings.targetRetention = std::clamp(stored.targetRetention, 0.8, 0.95);
    if (stored.examDate && stored.examDate->isValid())
        settings.examDay = stored.examDate->toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    return settings;
}

namespace {

qint64 roundedInterval(double stability, double retention) {
    // `llround` rounds halves away from zero: 2.5 days becomes 3, and 0.4 is raised to 1, so a
    // review never falls on the last answer's own day.
    return std::max<qint64>(1, std::llround(fsrs::interval(stability, retention)));
}

} // namespace

std::vector<qint64> plannedReviewDays(const QuestionState& question, const Settings& settings,
                                      qint64 today) {
    const double r = settings.targetRetention;
    qint64 day = dayOf(question.lastAt);
    fsrs::MemoryState memory = question.memory;
    // Without an exam ahead, only the single next review is planned.
    if (!settings.examDay || *settings.examDay < today)
        return {day + roundedInterval(memory.stability, r)};
    const qint64 exam = *settings.examDay;
    std::vector<qint64> days;
    // Simulates reviews as Good answers until recall on the exam day reaches the target. `day`
    // strictly grows each pass, so the loop ends by the exam day at the latest.
    while (day < exam &&
           fsrs::retrievability(static_cast<double>(exam - day), memory.stability) < r) {
        qint64 next = day + roundedInterval(memory.stability, r);
        // The rounded interval can reach the exam day with recall below the target there:
        // the review comes the day before instead (or on the day, when that is the last
        // answer's own day).
        if (next >= exam)
            next = exam - 1 > day ? exam - 1 : exam;
        days.push_back(next);
        memory = fsrs::next(memory, static_cast<int>(next - day), fsrs::Rating::Good);
        day = next;
    }
    return days;
}

std::vector<DueQuestion> dueQuestions(const std::vector<QuestionState>& questions,
                                      const Settings& settings, qint64 now) {
    const qint64 today = dayOf(now);
    std::vector<DueQuestion> due;
    for (const QuestionState& question : questions) {
        const std::vector<qint64> days = plannedReviewDays(question, settings, today);
        // Only the first planned day matters. A question whose exam-day recall already meets the
        // target plans no days, and is never due.
        if (days.empty() || days.front() > today)
            continue;
        // Recall uses whole calendar days since the last answer, the same day count the plan uses.
        const double elapsed = static_cast<double>(today - dayOf(question.lastAt));
        due.push_back({question.key, question.category, days.front(), today - days.front(),
                       fsrs::retrievability(elapsed, question.memory.stability)});
    }
    std::sort(due.begin(), due.end(), [](const DueQuestion& a, const DueQuestion& b) {
        if (a.daysOverdue != b.daysOverdue)
            return a.daysOverdue > b.daysOverdue;
        if (a.recallNow != b.recallNow)
            return a.recallNow < b.recallNow;
        // The key comparison breaks the remaining ties, so the order never depends on input order.
        return a.key < b.key;
    });
    return due;
}

double pooledMean(const std::map<int, Evidence>& categories) {
    double right = 0;
    double wrong = 0;
    for (const auto& [category, evidence] : categories) {
        right += evidence.right;
        wrong += evidence.wrong;
    }
    // The +1/+2 keeps the mean defined with no evidence (0.5); right 3 and wrong 1 give 4/6.
    return (right + 1.0) / (right + wrong + 2.0);
}

Mastery mastery(const Evidence& evidence, double priorMean) {
    Mastery m;
    // The prior adds kPriorAnswers pseudo-answers split at `priorMean`. For example, right 3,
    // wrong 1 and prior 0.5 give alpha 4, beta 2 and mean 0.667, which is weak.
    m.alpha = evidence.right + kPriorAnswers * priorMean;
    m.beta = evidence.wrong + kPriorAnswers * (1.0 - priorMean);
    m.mean = m.alpha / (m.alpha + m.beta);
    // The 10th and 90th percentiles bound the 80 % interval.
    m.low = betaQuantile(m.alpha, m.beta, 0.1);
    m.high = betaQuantile(m.alpha, m.beta, 0.9);
    m.questionsSeen = evidence.questionsSeen;
    m.answers = evidence.answers;
    m.weak = m.mean < kWeakBelow;
    return m;
}

namespace {

void weakestFirst(std::vector<Mastery>& list) {
    // Stable, so equal means keep the map's ascending key order.
    std::stable_sort(list.begin(), list.end(),
                     [](const Mastery& a, const Mastery& b) { return a.mean < b.mean; });
}

QString categoryName(const std::map<int, QString>& names, int category) {
    const auto found = names.find(category);
    if (found != names.end() && !found->second.isEmpty())
        return found->second;
    // Numbers shown are one-based: category 0 is named "Category 1".
    return category < 0 ? QStringLiteral("No category")
                        : QStringLiteral("Category %1").arg(category + 1);
}

} // namespace

std::vector<Mastery> categoryMastery(const Replay& replay, const std::map<int, QString>& names) {
    const double prior = pooledMean(replay.categories);
    std::vector<Mastery> list;
    for (const auto& [category, evidence] : replay.categories) {
        Mastery m = mastery(evidence, prior);
        m.category = category;
        m.name = categoryName(names, category);
        list.push_back(m);
    }
    weakestFirst(list);
    return list;
}

std::vector<Mastery> objectiveMastery(const Replay& replay) {
    Evidence all;
    for (const auto& [objective, evidence] : replay.objectives) {
        all.right += evidence.right;
        all.wrong += evidence.wrong;
    }
    // The same +1/+2 pooled mean as `pooledMean`, taken over objectives instead of categories.
    const double prior = (all.right + 1.0) / (all.right + all.wrong + 2.0);
    std::vector<Mastery> list;
    for (const auto& [objective, evidence] : replay.objectives) {
        Mastery m = mastery(evidence, prior);
        m.objective = objective;
        m.name = objective;
        list.push_back(m);
    }
    weakestFirst(list);
    return list;
}

int ExamShape::questionCount() const {
    int total = 0;
    for (const auto& [category, count] : questionsPerCategory)
        total += count;
    return total;
}

ExamShape examShape(const drillpool::Pool& pool, int exam, int questions, int passScore,
                    ScoreRule score) {
    std::map<int, int> held;
    int total = 0;
    for (const drillpool::PoolQuestion& question : pool.questions) {
        // The practice pool is never drawn for an exam.
        if (question.exam == drillpool::kPracticePool)
            continue;
        // Exam 0 counts every non-practice question in the pool.
        if (exam == 0 || question.exam == exam) {
            ++held[question.category];
            ++total;
        }
    }
    ExamShape shape;
    for (const drillpool::Category& category : pool.categories)
        shape.categoryNames[category.number] = category.name;
    shape.passScore = passScore;
    shape.score = score;
    // When the pool holds no more than asked, counts stay as they are, and `questionCount()` may
    // be below `questions`.
    if (total <= questions) {
        shape.questionsPerCategory = held;
        return shape;
    }
    // Largest remainder: each category's share of the exam's questions, whole.
    std::vector<std::pair<double, int>> remainders;
    int given = 0;
    for (const auto& [category, count] : held) {
        // For example, held 30, 20 and 10 of 60 with 50 asked give shares 25, 16.67 and 8.33. The
        // whole parts are 25, 16 and 8, which sum to 49.
        const double share = static_cast<double>(count) * questions / total;
        const int whole = static_cast<int>(share);
        shape.questionsPerCategory[category] = whole;
        given += whole;
        remainders.push_back({share - whole, category});
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // One extra each goes to the largest remainders until `questions` is reached; in the example
    // the second category gets 17. Equal remainders keep category order.
    for (size_t i = 0; given < questions && i < remainders.size(); ++i, ++given)
        ++shape.questionsPerCategory[remainders[i].second];
    return shape;
}

int fewestRightToPass(const ExamShape& exam) {
    const int n = exam.questionCount();
    // Scanning up from 0 right finds the smallest count that passes. Returning n + 1 when none
    // passes makes every tail sum 0.
    for (int right = 0; right <= n; ++right) {
        if (exam.score(n, n - right) >= exam.passScore)
            return right;
    }
    return n + 1;
}

namespace {

// Binomial(n, p) chances of 0..n into `out`.
void binomial(int n, double p, std::vector<double>& out) {
    out.assign(static_cast<size_t>(n) + 1, 0.0);
    // p at or beyond either end puts all mass on 0 or on n, and avoids dividing by zero odds.
    if (p <= 0) {
        out[0] = 1;
        return;
    }
    if (p >= 1) {
        out[static_cast<size_t>(n)] = 1;
        return;
    }
    // From the more likely end, so that no term underflows before its neighbours.
    const double odds = p / (1.0 - p);
    out[0] = std::pow(1.0 - p, n);
    if (out[0] > 0) {
        for (int k = 0; k < n; ++k)
            out[static_cast<size_t>(k) + 1] =
                out[static_cast<size_t>(k)] * (n - k) / (k + 1) * odds;
        return;
    }
    // When (1-p)^n underflows to 0, the recurrence runs down from p^n instead.
    out[static_cast<size_t>(n)] = std::pow(p, n);
    for (int k = n; k > 0; --k)
        out[static_cast<size_t>(k) - 1] = out[static_cast<size_t>(k)] * k / (n - k + 1) / odds;
}

// Adds a binomial to the distribution so far (the first `size` entries of `sum`).
void convolve(std::vector<double>& sum, int& size, const std::vector<double>& term,
              std::vector<double>& scratch) {
    const int termSize = static_cast<int>(term.size());
    // Convolving lengths s and t gives s + t - 1 entries: for example, two single questions (2 +
    // 2) give 0..2 right, 3 entries.
    scratch.assign(static_cast<size_t>(size + termSize - 1), 0.0);
    for (int i = 0; i < size; ++i) {
        const double a = sum[static_cast<size_t>(i)];
        // Zero entries contribute nothing, so they are skipped.
        if (a == 0)
            continue;
        for (int j = 0; j < termSize; ++j)
            scratch[static_cast<size_t>(i + j)] += a * term[static_cast<size_t>(j)];
    }
    // Swapping keeps both buffers allocated for the next call.
    sum.swap(scratch);
    size = size + termSize - 1;
}

struct Convolver {
    std::vector<double> sum, term, scratch;
    // The returned reference is to `sum`, which the next `run` overwrites. Categories missing from
    // `chance` get p = 0, and categories with no questions are skipped.
    const std::vector<double>& run(const ExamShape& exam, const std::map<int, double>& chance) {
        sum.assign(1, 1.0);
        int size = 1;
        for (const auto& [category, count] : exam.questionsPerCategory) {
            if (count <= 0)
                continue;
            const auto found = chance.find(category);
            binomial(count, found != chance.end() ? found->second : 0.0, term);
            convolve(sum, size, term, scratch);
        }
        return sum;
    }
};

double tailFrom(const std::vector<double>& chances, int from) {
    double tail = 0;
    for (size_t k = static_cast<size_t>(std::max(from, 0)); k < chances.size(); ++k)
        tail += chances[k];
    // The clamp absorbs rounding that pushes the summed terms just past 1. A negative `from`
    // starts at 0, and a `from` past the end gives 0.
    return std::clamp(tail, 0.0, 1.0);
}

} // namespace

std::vector<double> rightCountChances(const ExamShape& exam, const std::map<int, double>& chance) {
    Convolver convolver;
    return convolver.run(exam, chance);
}

double passChance(const ExamShape& exam, const std::map<int, double>& chance) {
    return tailFrom(rightCountChances(exam, chance), fewestRightToPass(exam));
}

double expectedScore(const ExamShape& exam, const std::map<int, double>& chance) {
    const std::vector<double> chances = rightCountChances(exam, chance);
    const int n = exam.questionCount();
    double expected = 0;
    for (int right = 0; right < static_cast<int>(chances.size()); ++right)
        expected += chances[static_cast<size_t>(right)] * exam.score(n, n - right);
    return expected;
}

Readiness readiness(const ExamShape& exam, const std::vector<Mastery>& categories, int draws,
                    std::uint64_t seed) {
    Readiness result;
    result.fewestRight = fewestRightToPass(exam);
    std::map<int, const Mastery*> byCategory;
    for (const Mastery& m : categories)
        byCategory[m.category] = &m;
    // Questions without a category, or of a category never answered, take the mean of all.
    Evidence none;
    std::map<int, Evidence> all;
    for (const Mastery& m : categories) {
        all[m.category].right = m.alpha;
        all[m.category].wrong = m.beta;
    }
    const Mastery fallback = mastery(none, pooledMean(all));

    for (const auto& [category, count] : exam.questionsPerCategory) {
        // Category -1 never needs questions seen; every other asked category needs
        // kMinimumQuestionsSeen.
        if (count <= 0 || category < 0)
            continue;
        const auto found = byCategory.find(category);
        const int seen = found != byCategory.end() ? found->second->questionsSeen : 0;
        if (seen < kMinimumQuestionsSeen) {
            result.missing.push_back(
                {categoryName(exam.categoryNames, category), kMinimumQuestionsSeen - seen});
        }
    }
    // A missing score formula also blocks readiness, because every step below calls it.
    result.enough = result.missing.empty() && exam.score != nullptr;
    if (!result.enough)
        return result;

    std::map<int, const Mastery*> used;
    std::map<int, double> means;
    for (const auto& [category, count] : exam.questionsPerCategory) {
        const auto found = byCategory.find(category);
        // A category without a mastery uses the fallback. With masteries from `categoryMastery`,
        // that always includes -1, because `finish` gives -1 no evidence.
        const Mastery* m = found != byCategory.end() ? found->second : &fallback;
        used[category] = m;
        means[category] = m->mean;
    }
    Convolver convolver;
    // `atMeans` aliases the convolver's buffer, so it is read only before the draws below reuse
    // it.
    const std::vector<double>& atMeans = convolver.run(exam, means);
    result.chance = tailFrom(atMeans, result.fewestRight);
    const int n = exam.questionCount();
    for (int right = 0; right < static_cast<int>(atMeans.size()); ++right)
        result.expectedScore += atMeans[static_cast<size_t>(right)] * exam.score(n, n - right);

    Random random(seed);
    std::vector<double> drawn;
    drawn.reserve(static_cast<size_t>(draws));
    std::map<int, double> chance = means;
    // Each draw samples every category's chance from its posterior and records the resulting pass
    // chance. The fixed seed repeats the same range.
    for (int d = 0; d < draws; ++d) {
        for (auto& [category, p] : chance)
            p = random.beta(used[category]->alpha, used[category]->beta);
        drawn.push_back(tailFrom(convolver.run(exam, chance), result.fewestRight));
    }
    if (!drawn.empty()) {
        std::sort(drawn.begin(), drawn.end());
        const auto at = [&drawn](double q) {
            // With 2000 draws, low is the sorted value at index 200 and high the one at index
            // 1800.
            return drawn[std::min(drawn.size() - 1,
                                  static_cast<size_t>(q * static_cast<double>(drawn.size())))];
        };
        result.low = at(0.1);
        result.high = at(0.9);
    }

    for (const auto& [category, count] : exam.questionsPerCategory) {
        if (count <= 0)
            continue;
        result.costs.push_back({category, categoryName(exam.categoryNames, category), count,
                                count * (1.0 - used[category]->mean)});
    }
    std::stable_sort(result.costs.begin(), result.costs.end(), [](const Cost& a, const Cost& b) {
        return a.expectedMissed > b.expectedMissed;
    });
    return result;
}

Trust trust(const std::vector<history::PredictionOutcome>& outcomes) {
    Trust t;
    t.attempts = static_cast<int>(outcomes.size());
    t.enough = t.attempts >= kTrustAttempts;
    if (outcomes.empty())
        return t;
    for (const history::PredictionOutcome& outcome : outcomes) {
        const double happened = outcome.passed ? 1.0 : 0.0;
        // The Brier score is the mean squared gap between predicted readiness and the outcome:
        // readiness 0.8 followed by a fail adds 0.64.
        t.brier += (outcome.readiness - happened) * (outcome.readiness - happened);
        t.meanExpectedScore += outcome.expectedScore;
        t.meanActualScore += outcome.score;
    }
    t.brier /= t.attempts;
    t.meanExpectedScore /= t.attempts;
    t.meanActualScore /= t.attempts;
    return t;
}

StudyView evaluate(const std::vector<history::LoggedAnswer>& log,
                   const history::StudySettings& settings, const ExamShape& exam,
                   const std::vector<history::PredictionOutcome>& outcomes, qint64 now,
                   const std::map<int, QString>& categoryNames) {
    // Replays the whole log first, and then evaluates exactly as for a cached replay.
    return evaluateReplay(replay(log, now), settings, exam, outcomes, now, categoryNames);
}

StudyView evaluateReplay(Replay replay, const history::StudySettings& settings,
                         const ExamShape& exam,
                         const std::vector<history::PredictionOutcome>& outcomes, qint64 now,
                         const std::map<int, QString>& categoryNames) {
    StudyView view;
    view.replay = std::move(replay);
    view.settings = settingsFrom(settings);
    view.due = dueQuestions(view.replay.questions, view.settings, now);
    view.categories = categoryMastery(view.replay, categoryNames);
    view.objectives = objectiveMastery(view.replay);
    // Uses the default draw count and seed, so the same inputs always give the same range.
    view.readiness = readiness(exam, view.categories);
    view.trust = trust(outcomes);
    view.readinessLine = readinessSentence(view.readiness);
    view.costLine = costSentence(view.readiness);
    view.dueLine = dueSentence(static_cast<int>(view.due.size()));
    view.trustLine = trustSentence(view.trust);
    view.retentionLine = retentionSentence(view.settings.targetRetention);
    return view;
}

} // namespace study
