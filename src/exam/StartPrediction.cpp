#include "exam/StartPrediction.h"

#include "data/BankError.h"
#include "data/DrillPool.h"
#include "data/ExamConstants.h"
#include "data/History.h"
#include "results/Scoring.h"
#include "study/StudyModel.h"
#include "study/StudyStore.h"

namespace exam {

std::optional<StartPrediction> predictStart(sqlite::Database& db, int exam,
                                            const QDateTime& startedAt) {
    if (!history::check(db).usable() || !history::hasAnswers(db))
        return std::nullopt;
    const qint64 now = history::wallSeconds(startedAt);
    const study::Replay replay = study::replayBank(db, now);
    const study::ExamShape shape =
        study::examShape(drillpool::readPool(db), exam, exam_constants::kQuestionsPerExam,
                         exam_constants::kPassScore, scoring::score);
    // The figure at the posterior means is what is stored and later judged; its range is
    // not, so no draws are made here, which keeps the exam's start quick.
    const study::Readiness readiness =
        study::readiness(shape, study::categoryMastery(replay), /*draws=*/0);
    if (!readiness.enough)
        return std::nullopt;
    return StartPrediction{readiness.chance, readiness.expectedScore};
}

bool storeStartPrediction(sqlite::Database& db, int exam, const QDateTime& startedAt) noexcept {
    try {
        const std::optional<StartPrediction> prediction = predictStart(db, exam, startedAt);
        if (!prediction)
            return false;
        return !history::recordPrediction(db, exam, startedAt, prediction->readiness,
                                          prediction->expectedScore)
                    .has_value();
    } catch (const data::BankError&) {
        return false; // the exam goes on without a prediction
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace exam
