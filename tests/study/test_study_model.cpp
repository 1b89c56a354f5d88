// The study model apart from any bank: FSRS-6 against its published reference values, the
// pass chance against brute force, the sampled range against the exact figure, and
// simulated candidates whose abilities are known: readiness calibrated against the exams
// they sit, repeated exams and drills of missed questions not misread, an exam date's
// reviews keeping every question at the target on the day.
#include "results/Scoring.h"
#include "study/Fsrs.h"
#include "study/Sampling.h"
#include "study/StudyModel.h"
#include "study/StudyTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using history::LoggedAnswer;
using namespace study;

constexpr qint64 kDay = kSecondsPerDay;
// Noon of day 20,000 (in 2024), the "now" of most cases.
constexpr qint64 kToday = 20000;
constexpr qint64 kNow = kToday * kDay + 12 * 3600;

LoggedAnswer answer(int exam, qlonglong id, int category, qint64 day, bool correct,
                    bool drill = false, bool marked = false) {
    LoggedAnswer a;
    a.exam = exam;
    a.questionId = id;
    a.category = category;
    a.at = day * kDay + 10 * 3600;
    a.correct = correct;
    a.answered = true;
    a.marked = marked;
    a.drill = drill;
    return a;
}

ExamShape shapeOf(const std::map<int, int>& counts) {
    ExamShape shape;
    shape.questionsPerCategory = counts;
    shape.passScore = 750;
    shape.score = scoring::score;
    return shape;
}

// Eight categories, 71 questions, as a real exam has them.
ExamShape realExam() {
    return shapeOf({{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 8}});
}

// --- FSRS-6 ---------------------------------------------------------------------------

TEST(Fsrs, PublishedReferenceValues) {
    using fsrs::Rating;
    struct Case {
        const char* what;
        std::function<double()> value;
        double expected;
    };
    const std::vector<Case> cases = {
        {"R(1,2)", [] { return fsrs::retrievability(1, 2); }, 0.9403443},
        {"R(2,3)", [] { return fsrs::retrievability(2, 3); }, 0.9253786},
        {"R(3,4)", [] { return fsrs::retrievability(3, 4); }, 0.9185229},
        {"R(4,4)", [] { return fsrs::retrievability(4, 4); }, 0.9},
        {"R(5,2)", [] { return fsrs::retrievability(5, 2); }, 0.8261359},
        {"D'(5, Again)", [] { return fsrs::nextDifficulty(5, Rating::Again); }, 8.341763},
        {"D'(5, Hard)", [] { return fsrs::nextDifficulty(5, Rating::Hard); }, 6.6659956},
        {"D'(5, Good)", [] { return fsrs::nextDifficulty(5, Rating::Good); }, 4.990228},
        {"D'(5, Easy)", [] { return fsrs::nextDifficulty(5, Rating::Easy); }, 3.3144615},
        {"S'(5; 1, 0.9, Again)",
         [] { return fsrs::stabilityAfterSuccess(5, 1, 0.9, Rating::Again); }, 25.6025},
        {"S'(5; 2, 0.8, Hard)", [] { return fsrs::stabilityAfterSuccess(5, 2, 0.8, Rating::Hard); },
         28.2266},
        {"S'(5; 3, 0.7, Good)", [] { return fsrs::stabilityAfterSuccess(5, 3, 0.7, Rating::Good); },
         58.656},
        {"S'(5; 4, 0.6, Easy)", [] { return fsrs::stabilityAfterSuccess(5, 4, 0.6, Rating::Easy); },
         127.2267},
        // The interval at 0.9 is the stability itself, by the curve's definition.
        {"I(7, 0.9)", [] { return fsrs::interval(7, 0.9); }, 7.0},
        {"R(I(3, 0.8), 3)", [] { return fsrs::retrievability(fsrs::interval(3, 0.8), 3); }, 0.8},
        {"S0(Good)", [] { return fsrs::initialStability(Rating::Good); }, 2.3065},
        {"D0(Again)", [] { return fsrs::initialDifficulty(Rating::Again); }, 6.4133},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value(), c.expected, 1e-4) << c.what;
}

TEST(Fsrs, RatingsComeFromRightMarkedAndWrong) {
    EXPECT_EQ(rating(answer(1, 1, 0, 0, true)), fsrs::Rating::Good);
    EXPECT_EQ(rating(answer(1, 1, 0, 0, true, false, true)), fsrs::Rating::Hard);
    EXPECT_EQ(rating(answer(1, 1, 0, 0, false, false, true)), fsrs::Rating::Again);
    LoggedAnswer unanswered = answer(1, 1, 0, 0, true);
    unanswered.answered = false;
    EXPECT_EQ(rating(unanswered), fsrs::Rating::Again);
}

// A question's state is its answers replayed in order, the same day by the same-day rule.
TEST(Fsrs, ReplayFoldsEachQuestionsAnswersInTimeOrder) {
    const std::vector<LoggedAnswer> log = {
        answer(1, 7, 0, kToday - 10, true), answer(2, 7, 1, kToday - 10, false),
        answer(1, 7, 0, kToday - 10, true), answer(1, 7, 0, kToday - 4, false)};
    const Replay r = replay(log, kNow);
    ASSERT_EQ(r.questions.size(), 2U);
    fsrs::MemoryState expected = fsrs::initialState(fsrs::Rating::Good);
    expected = fsrs::next(expected, 0, fsrs::Rating::Good);
    // The same day's Good cannot lower the stability (its factor is held at 1 at least).
    EXPECT_EQ(expected.stability, fsrs::initialStability(fsrs::Rating::Good));
    const double recall = fsrs::retrievability(6, expected.stability);
    expected = fsrs::next(expected, 6, fsrs::Rating::Again);
    EXPECT_NEAR(r.questions[0].memory.stability, expected.stability, 1e-12);
    EXPECT_NEAR(r.questions[0].memory.difficulty, expected.difficulty, 1e-12);
    EXPECT_EQ(r.questions[0].answers, 3);
    EXPECT_EQ(r.questions[0].lapses, 1);
    // Right, right again (nothing new), then wrong: the forgetting counts by the recall
    // that memory should have had, half a first sight at most.
    EXPECT_NEAR(r.questions[0].known, 1 - kLaterAnswerWeight * recall, 1e-12);
    EXPECT_EQ(r.questions[1].key.exam, 2);
    EXPECT_EQ(r.questions[1].known, 0);
}

// --- The pass chance --------------------------------------------------------------------

TEST(PassChance, FewestRightByTheScoreSheetsOwnFormula) {
    EXPECT_EQ(fewestRightToPass(realExam()), 54); // 17 wrong give 760, 18 give 746
    ExamShape small = shapeOf({{0, 3}, {1, 2}});
    EXPECT_EQ(fewestRightToPass(small), 4); // 4 of 5: 800; 3 of 5: 600
    small.passScore = 1001;
    EXPECT_EQ(fewestRightToPass(small), 6);
}

TEST(PassChance, ExactEqualsBruteForceEnumeration) {
    struct Case {
        std::map<int, int> counts;
        std::map<int, double> chance;
        int passScore;
    };
    const std::vector<Case> cases = {
        {{{0, 2}, {1, 3}, {2, 2}}, {{0, 0.9}, {1, 0.55}, {2, 0.3}}, 750},
        {{{0, 4}, {1, 4}}, {{0, 0.7}, {1, 0.8}}, 600},
        {{{0, 1}, {1, 5}, {2, 3}, {3, 1}}, {{0, 0.2}, {1, 0.95}, {2, 0.6}, {3, 1.0}}, 700},
        {{{0, 6}}, {{0, 0.0}}, 0},
        {{{0, 3}, {5, 4}}, {{0, 0.5}, {5, 0.66}}, 1000},
    };
    for (const Case& c : cases) {
        const ExamShape shape = shapeOf(c.counts);
        ExamShape exam = shape;
        exam.passScore = c.passScore;
        std::vector<double> questionChance;
        for (const auto& [category, count] : c.counts)
            questionChance.insert(questionChance.end(), static_cast<size_t>(count),
                                  c.chance.at(category));
        const int n = static_cast<int>(questionChance.size());
        double pass = 0;
        double expected = 0;
        for (unsigned pattern = 0; pattern < (1U << n); ++pattern) {
            double p = 1;
            int right = 0;
            for (int q = 0; q < n; ++q) {
                const bool isRight = (pattern >> q) & 1U;
                p *= isRight ? questionChance[static_cast<size_t>(q)]
                             : 1 - questionChance[static_cast<size_t>(q)];
                right += isRight ? 1 : 0;
            }
            const int score = scoring::score(n, n - right);
            pass += score >= c.passScore ? p : 0;
            expected += p * score;
        }
        EXPECT_NEAR(passChance(exam, c.chance), pass, 1e-12);
        EXPECT_NEAR(expectedScore(exam, c.chance), expected, 1e-9);
    }
}

// --- Sampling ---------------------------------------------------------------------------

TEST(Sampling, BetaDrawsHaveTheirMomentsAndQuantiles) {
    struct Case {
        double a, b;
    };
    for (const Case c : {Case{0.5, 0.5}, Case{2, 5}, Case{30, 8}, Case{0.8, 12}}) {
        Random random(42);
        constexpr int kDraws = 100000;
        double sum = 0;
        double squares = 0;
        int below = 0;
        const double median = betaQuantile(c.a, c.b, 0.5);
        for (int i = 0; i < kDraws; ++i) {
            const double x = random.beta(c.a, c.b);
            sum += x;
            squares += x * x;
            below += x < median ? 1 : 0;
        }
        const double mean = c.a / (c.a + c.b);
        const double variance = c.a * c.b / ((c.a + c.b) * (c.a + c.b) * (c.a + c.b + 1));
        EXPECT_NEAR(sum / kDraws, mean, 4 * std::sqrt(variance / kDraws)) << c.a << "," << c.b;
        EXPECT_NEAR(squares / kDraws - (sum / kDraws) * (sum / kDraws), variance, 0.03 * variance)
            << c.a << "," << c.b;
        EXPECT_NEAR(static_cast<double>(below) / kDraws, 0.5, 0.006) << c.a << "," << c.b;
    }
    EXPECT_NEAR(betaQuantile(1, 1, 0.3), 0.3, 1e-9);
    EXPECT_NEAR(betaQuantile(2, 1, 0.25), 0.5, 1e-9); // I_x(2,1) = x^2
    EXPECT_NEAR(regularizedBeta(0.4, 3, 3) + regularizedBeta(0.6, 3, 3), 1.0, 1e-12);
}

Mastery concentrated(int category, double mean, double answers) {
    Evidence evidence;
    evidence.right = mean * answers;
    evidence.wrong = (1 - mean) * answers;
    evidence.questionsSeen = 50;
    Mastery m = mastery(evidence, mean);
    m.category = category;
    return m;
}

// With a posterior that is nearly certain the draws agree with the exact figure; with a
// wide one the exact figure at the means lies inside the range, and the same seed gives
// the same range.
TEST(Sampling, TheSampledRangeSurroundsTheExactFigureAtTheMeans) {
    const ExamShape exam = realExam();
    for (const double level : {0.7, 0.76, 0.8}) {
        std::vector<Mastery> certain, wide;
        for (int c = 0; c < 8; ++c) {
            const double mean = level + 0.01 * (c % 3) - 0.01;
            certain.push_back(concentrated(c, mean, 1e7));
            wide.push_back(concentrated(c, mean, 40));
        }
        const Readiness sure = readiness(exam, certain);
        EXPECT_NEAR(sure.low, sure.chance, 0.01) << level;
        EXPECT_NEAR(sure.high, sure.chance, 0.01) << level;
        const Readiness loose = readiness(exam, wide);
        EXPECT_LT(loose.low, loose.chance) << level;
        EXPECT_GT(loose.high, loose.chance) << level;
        EXPECT_GT(loose.high - loose.low, 0.1) << level;
        const Readiness again = readiness(exam, wide);
        EXPECT_EQ(again.low, loose.low);
        EXPECT_EQ(again.high, loose.high);
    }
}

// --- Simulated candidates ----------------------------------------------------------------

// Answers `count` new questions of each category (abilities known) on a day.
void sitFirstSight(std::vector<LoggedAnswer>& log, Random& random,
                   const std::map<int, double>& ability, const std::map<int, int>& perCategory,
                   qint64 day, qlonglong& nextId, int exam = 1) {
    for (const auto& [category, count] : perCategory) {
        for (int q = 0; q < count; ++q)
            log.push_back(
                answer(exam, nextId++, category, day, random.uniform() < ability.at(category)));
    }
}

// Candidates of known abilities, four exams' worth of first sights over twelve days, and
// then many simulated exams: the stated readiness, averaged over the candidates of a
// level, is within 5 points of how often they pass.
TEST(SimulatedCandidates, ReadinessIsCalibratedAcrossAbilityLevels) {
    const ExamShape exam = realExam();
    const int passRight = fewestRightToPass(exam);
    Random random(20240601);
    constexpr int kCandidates = 60;
    constexpr int kExams = 200;
    for (const double level : {0.66, 0.70, 0.74, 0.78, 0.82, 0.86}) {
        double stated = 0;
        int passes = 0;
        for (int candidate = 0; candidate < kCandidates; ++candidate) {
            std::map<int, double> ability;
            for (const auto& [category, count] : exam.questionsPerCategory)
                ability[category] = std::clamp(level + 0.12 * (random.uniform() - 0.5), 0.0, 1.0);
            std::vector<LoggedAnswer> log;
            qlonglong id = 1;
            for (const qint64 day : {kToday - 12, kToday - 9, kToday - 6, kToday - 3})
                sitFirstSight(log, random, ability, exam.questionsPerCategory, day, id);
            const Replay r = replay(log, kNow);
            const Readiness ready = readiness(exam, categoryMastery(r), 50);
            ASSERT_TRUE(ready.enough);
            stated += ready.chance;
            for (int e = 0; e < kExams; ++e) {
                int right = 0;
                for (const auto& [category, count] : exam.questionsPerCategory) {
                    for (int q = 0; q < count; ++q)
                        right += random.uniform() < ability[category] ? 1 : 0;
                }
                passes += right >= passRight ? 1 : 0;
            }
        }
        const double statedMean = stated / kCandidates;
        const double passRate = static_cast<double>(passes) / (kCandidates * kExams);
        EXPECT_NEAR(statedMean, passRate, 0.05) << "ability level " << level;
    }
}

// A candidate sits two exams, then sits them again five days running (and twice on one of
// those days), remembering each answer: shown exactly as ready as the first sittings say.
TEST(SimulatedCandidates, RepeatingAnExamFromMemoryDoesNotRaiseReadiness) {
    const ExamShape exam = realExam();
    Random random(99);
    for (const double level : {0.72, 0.76, 0.8}) {
        for (int candidate = 0; candidate < 10; ++candidate) {
            std::map<int, double> ability;
            for (const auto& [category, count] : exam.questionsPerCategory)
                ability[category] = level;
            std::vector<LoggedAnswer> first;
            qlonglong id = 1;
            sitFirstSight(first, random, ability, exam.questionsPerCategory, kToday - 6, id);
            sitFirstSight(first, random, ability, exam.questionsPerCategory, kToday - 6, id, 2);
            const Readiness firstSight = readiness(exam, categoryMastery(replay(first, kNow)));
            ASSERT_TRUE(firstSight.enough);
            std::vector<LoggedAnswer> log = first;
            for (const qint64 day : {kToday - 5, kToday - 4, kToday - 4, kToday - 2, kToday - 1}) {
                for (LoggedAnswer again : first) {
                    again.at += (day - dayOf(again.at)) * kDay;
                    log.push_back(again);
                }
            }
            const Readiness repeated = readiness(exam, categoryMastery(replay(log, kNow)));
            EXPECT_NEAR(repeated.chance, firstSight.chance, 1e-12) << level;
            EXPECT_NEAR(repeated.high, firstSight.high, 1e-12) << level;
        }
    }
}

// Questions differ in difficulty; the candidate drills the missed ones three times without
// learning anything. The drills choose the hard questions, so their answers are mostly
// wrong (the average of the exam's result and the drills' pulls the category well below
// the truth); the category's mastery does not fall and stays near the true ability.
TEST(SimulatedCandidates, DrillingMissedQuestionsDoesNotMakeACategoryLookWeaker) {
    Random random(7);
    constexpr int kQuestions = 400;
    for (const double level : {0.6, 0.7}) {
        std::vector<LoggedAnswer> log;
        std::vector<double> difficulty;
        double truth = 0;
        for (int q = 0; q < kQuestions; ++q) {
            // Half the questions easy, half hard, averaging the level.
            const double p = q % 2 == 0 ? 0.95 : 2 * level - 0.95;
            difficulty.push_back(p);
            truth += p / kQuestions;
            log.push_back(answer(1, q, 0, kToday - 4, random.uniform() < p));
        }
        const double before = categoryMastery(replay(log, kNow)).front().mean;
        int drillAnswers = 0;
        int drillRight = 0;
        for (qint64 day = kToday - 3; day <= kToday - 1; ++day) {
            std::map<qlonglong, bool> lastRight;
            for (const LoggedAnswer& a : log)
                lastRight[a.questionId] = a.correct;
            for (const auto& [id, right] : lastRight) {
                if (right)
                    continue;
                const bool now = random.uniform() < difficulty[static_cast<size_t>(id)];
                log.push_back(answer(1, id, 0, day, now, true));
                ++drillAnswers;
                drillRight += now ? 1 : 0;
            }
        }
        // The average of the exam's result and the drills' since, as one more result.
        const double firstRight =
            static_cast<double>(std::count_if(log.begin(), log.begin() + kQuestions,
                                              [](const LoggedAnswer& a) { return a.correct; }));
        const double naive = (firstRight / kQuestions + double(drillRight) / drillAnswers) / 2;
        ASSERT_GT(drillAnswers, 20);
        ASSERT_LT(naive, truth - 0.05) << "the drills must be of the hard questions";
        const double after = categoryMastery(replay(log, kNow)).front().mean;
        EXPECT_GE(after, before - 0.01) << level;
        EXPECT_NEAR(after, truth, 0.08) << level;
    }
}

// With an exam date, doing each day's due reviews (right) leaves every question studied at
// or above the target retention on the exam day, whatever its history.
TEST(SimulatedCandidates, PlannedReviewsKeepEveryQuestionAtTheTargetOnTheExamDay) {
    for (const double target : {0.8, 0.9, 0.95}) {
        for (const qint64 ahead : {1, 3, 20, 60}) {
            Random random(static_cast<std::uint64_t>(ahead * 100 + target * 100));
            std::vector<LoggedAnswer> log;
            for (int q = 0; q < 150; ++q) {
                const int answers = 1 + static_cast<int>(random.uniform() * 4);
                qint64 day = kToday - 40 + static_cast<qint64>(random.uniform() * 30);
                for (int a = 0; a < answers && day <= kToday; ++a) {
                    log.push_back(answer(1, q, q % 5, day, random.uniform() < 0.7, false,
                                         random.uniform() < 0.2));
                    day += static_cast<qint64>(random.uniform() * 6);
                }
            }
            std::stable_sort(
                log.begin(), log.end(),
                [](const LoggedAnswer& a, const LoggedAnswer& b) { return a.at < b.at; });
            Settings settings;
            settings.targetRetention = target;
            settings.examDay = kToday + ahead;
            for (qint64 day = kToday; day <= *settings.examDay; ++day) {
                const Replay r = replay(log, day * kDay + 12 * 3600);
                const std::vector<DueQuestion> due =
                    dueQuestions(r.questions, settings, day * kDay + 12 * 3600);
                for (size_t i = 1; i < due.size(); ++i)
                    EXPECT_GE(due[i - 1].daysOverdue, due[i].daysOverdue);
                for (const DueQuestion& d : due) {
                    log.push_back(answer(d.key.exam, d.key.id, d.category, day, true));
                    log.back().at = day * kDay + 18 * 3600;
                }
            }
            const Replay end = replay(log, *settings.examDay * kDay);
            for (const QuestionState& q : end.questions) {
                const double elapsed = static_cast<double>(*settings.examDay - dayOf(q.lastAt));
                EXPECT_GE(fsrs::retrievability(elapsed, q.memory.stability), target - 1e-12)
                    << "question " << q.key.id << ", target " << target << ", exam in " << ahead;
            }
        }
    }
}

// Without an exam date a question is due once its interval has run out, and not before.
TEST(DueForReview, AQuestionIsDueWhenItsIntervalHasRunOut) {
    const std::vector<LoggedAnswer> log = {
        answer(1, 1, 0, kToday - 3, true), answer(1, 2, 0, kToday - 1, true),
        answer(1, 3, 0, kToday - 9, false), answer(1, 4, 0, kToday - 3, true, false, true)};
    const Replay r = replay(log, kNow);
    const std::vector<DueQuestion> due = dueQuestions(r.questions, Settings{}, kNow);
    // 1: S0(Good) 2.31 days, due after 2 days; 2: answered yesterday, not due; 3: missed
    // nine days ago, due after one; 4: Hard, S0 1.29, due after one day.
    ASSERT_EQ(due.size(), 3U);
    EXPECT_EQ(due[0].key.id, 3);
    EXPECT_EQ(due[0].daysOverdue, 8);
    EXPECT_EQ(due[1].key.id, 4);
    EXPECT_EQ(due[1].daysOverdue, 2);
    EXPECT_EQ(due[2].key.id, 1);
    EXPECT_EQ(due[2].daysOverdue, 1);
}

// --- Mastery ----------------------------------------------------------------------------

// Three exams scoring a category 100 %, 100 % and 75 %, then one wrong drill answer: the
// category is not weak (the average of the last results said it was).
TEST(MasteryOfACategory, OneWrongDrillAnswerDoesNotMakeAStrongCategoryWeak) {
    std::vector<LoggedAnswer> log;
    qlonglong id = 1;
    for (int q = 0; q < 4; ++q)
        log.push_back(answer(1, id++, 0, kToday - 10, true));
    for (int q = 0; q < 4; ++q)
        log.push_back(answer(2, id++, 0, kToday - 6, true));
    for (int q = 0; q < 4; ++q)
        log.push_back(answer(3, id++, 0, kToday - 2, q < 3));
    log.push_back(answer(1, 1, 0, kToday - 1, false, true));
    const std::vector<Mastery> m = categoryMastery(replay(log, kNow));
    ASSERT_EQ(m.size(), 1U);
    EXPECT_FALSE(m.front().weak) << m.front().mean;
    EXPECT_LT(m.front().low, m.front().mean);
    EXPECT_GT(m.front().high, m.front().mean);
}

// One drill answer moves a category no more than one exam answer does; an answer loses
// half its weight in fourteen days.
TEST(MasteryOfACategory, ADrillAnswerWeighsNoMoreThanAnExamAnswer) {
    std::vector<LoggedAnswer> base;
    for (int q = 0; q < 10; ++q)
        base.push_back(answer(1, q, 0, kToday - 5, q < 7));
    const double start = categoryMastery(replay(base, kNow)).front().mean;
    for (const bool right : {true, false}) {
        for (const bool seen : {true, false}) {
            std::vector<LoggedAnswer> byExam = base;
            std::vector<LoggedAnswer> byDrill = base;
            const qlonglong id = seen ? 9 : 100;
            byExam.push_back(answer(2, id, 0, kToday - 1, right));
            byDrill.push_back(answer(2, id, 0, kToday - 1, right, true));
            const double exam = categoryMastery(replay(byExam, kNow)).front().mean;
            const double drill = categoryMastery(replay(byDrill, kNow)).front().mean;
            EXPECT_LE(std::fabs(drill - start), std::fabs(exam - start) + 1e-12);
        }
    }
    EXPECT_NEAR(ageWeight(kNow - 14 * kDay, kNow), 0.5, 1e-12);
    EXPECT_NEAR(ageWeight(kNow - 28 * kDay, kNow), 0.25, 1e-12);
}

TEST(MasteryOfACategory, ObjectivesAreKeptBesideCategoriesAndEmptyOnesLeftOut) {
    std::vector<LoggedAnswer> log = {answer(1, 1, 0, kToday - 1, true),
                                     answer(1, 2, 0, kToday - 1, false),
                                     answer(1, 3, 1, kToday - 1, true)};
    log[0].objective = QStringLiteral("1.1");
    log[1].objective = QStringLiteral("1.1");
    const Replay r = replay(log, kNow);
    const std::vector<Mastery> objectives = objectiveMastery(r);
    ASSERT_EQ(objectives.size(), 1U);
    EXPECT_EQ(objectives.front().objective, QStringLiteral("1.1"));
    EXPECT_EQ(objectives.front().answers, 2);
    EXPECT_EQ(categoryMastery(r).size(), 2U);
}

// --- What the window shows ----------------------------------------------------------------

TEST(Sentences, ReadinessDueAndTrustInWords) {
    Readiness ready;
    ready.enough = true;
    ready.chance = 0.644;
    ready.low = 0.505;
    ready.high = 0.751;
    EXPECT_EQ(
        readinessSentence(ready),
        QStringLiteral("Readiness: 64 % chance of passing the next exam (80 % range 51–75 %)"));
    ready.costs = {{2, QStringLiteral("Security"), 9, 3.2},
                   {1, QStringLiteral("Networking"), 12, 2.4},
                   {0, QStringLiteral("Hardware"), 9, 0.3}};
    EXPECT_EQ(costSentence(ready),
              QStringLiteral("Most marks are lost in Security (about 3 of 9 questions) and "
                             "Networking (about 2 of 12)"));
    Readiness short_;
    short_.missing = {{QStringLiteral("Security"), 3}, {QStringLiteral("Networking"), 5}};
    EXPECT_EQ(readinessSentence(short_),
              QStringLiteral("Readiness: not enough answers yet: 3 more questions of Security, "
                             "5 of Networking"));
    EXPECT_EQ(costSentence(short_), QString());
    EXPECT_EQ(dueSentence(12), QStringLiteral("Due for review: 12 questions"));
    EXPECT_EQ(dueSentence(1), QStringLiteral("Due for review: 1 question"));

    std::vector<history::PredictionOutcome> outcomes;
    for (int i = 0; i < 4; ++i)
        outcomes.push_back({i + 1, 1, {}, 0.8, 760, i == 3 ? 700 : 780, i != 3});
    EXPECT_FALSE(trust(outcomes).enough);
    EXPECT_EQ(trustSentence(trust(outcomes)),
              QStringLiteral("How far the readiness figure can be trusted shows once 5 exams have "
                             "one (4 so far)."));
    outcomes.push_back({5, 2, {}, 0.3, 700, 720, false});
    const Trust t = trust(outcomes);
    ASSERT_TRUE(t.enough);
    // (3 x 0.04 + 0.64 + 0.09) / 5
    EXPECT_NEAR(t.brier, 0.17, 1e-12);
    EXPECT_NEAR(t.meanExpectedScore, 748, 1e-9);
    EXPECT_NEAR(t.meanActualScore, 752, 1e-9);
    EXPECT_EQ(trustSentence(t),
              QStringLiteral("Over 5 exams the readiness figure scored 0.17 on the Brier scale (0 "
                             "is perfect, always saying 50 % scores 0.25), and the expected score "
                             "averaged 748 against 752 scored."));
}

// One call gives the window everything: the states, the due list, mastery, readiness with
// its range, trust and the sentences, consistent with the parts worked out alone.
TEST(Sentences, OneCallGivesEverythingTheWindowShows) {
    Random random(5);
    const ExamShape exam = realExam();
    std::vector<LoggedAnswer> log;
    qlonglong id = 1;
    std::map<int, double> ability;
    for (int c = 0; c < 8; ++c)
        ability[c] = 0.6 + 0.04 * c;
    sitFirstSight(log, random, ability, exam.questionsPerCategory, kToday - 8, id);
    sitFirstSight(log, random, ability, exam.questionsPerCategory, kToday - 4, id);
    history::StudySettings stored;
    stored.targetRetention = 0.85;
    const StudyView view = evaluate(log, stored, exam, {}, kNow, {{0, QStringLiteral("Hardware")}});
    EXPECT_EQ(view.replay.questions.size(), log.size());
    ASSERT_EQ(view.categories.size(), 8U);
    EXPECT_EQ(std::count_if(view.categories.begin(), view.categories.end(),
                            [](const Mastery& m) { return m.name == QStringLiteral("Hardware"); }),
              1);
    EXPECT_LE(view.categories.front().mean, view.categories.back().mean);
    ASSERT_TRUE(view.readiness.enough);
    EXPECT_EQ(view.readinessLine, readinessSentence(view.readiness));
    EXPECT_TRUE(view.readinessLine.startsWith(QStringLiteral("Readiness: ")));
    EXPECT_EQ(view.dueLine, dueSentence(static_cast<int>(view.due.size())));
    EXPECT_EQ(view.due.size(), dueQuestions(view.replay.questions, view.settings, kNow).size());
    EXPECT_GT(view.due.size(), 0U);
    EXPECT_EQ(view.costLine, costSentence(view.readiness));
    ASSERT_FALSE(view.readiness.costs.empty());
    EXPECT_TRUE(view.costLine.startsWith(QStringLiteral("Most marks are lost in ") +
                                         view.readiness.costs.front().name));
    EXPECT_TRUE(view.retentionLine.startsWith(QStringLiteral("Target retention 85 %")));
    EXPECT_GT(view.readiness.expectedScore, 0);

    const StudyView empty = evaluate({}, {}, exam, {}, kNow);
    EXPECT_FALSE(empty.readiness.enough);
    EXPECT_TRUE(empty.readinessLine.startsWith(
        QStringLiteral("Readiness: not enough answers yet: 5 more questions of Category 1, 5 of")));
    EXPECT_EQ(empty.dueLine, QStringLiteral("Due for review: 0 questions"));
}

} // namespace
