/*
 * Produces the replay of the bank's answer log, starting from a stored replay cache when one of
 * the current version exists and replaying only the answers logged after the cache's position, and
 * otherwise replaying the whole log. Cached questions convert to and from QuestionState field by
 * field. `advanced` works out the log position a refreshed cache will claim, and `store` writes
 * that cache unless the database is read-only. evaluateBank passes the replay, together with the
 * settings and prediction outcomes read from the same database, into evaluateReplay.
 */
#include "study/StudyStore.h"

#include "data/History.h"
#include "data/Sqlite.h"

namespace study {
namespace {

// Mirrors toCache field for field; a field added to QuestionState but not copied here and there
// would be lost on every cached reading.
QuestionState fromCache(const history::CachedQuestion& q) {
    QuestionState state;
    state.key = {q.exam, q.questionId};
    state.category = q.category;
    state.objective = q.objective;
    state.memory = {q.stability, q.difficulty};
    state.firstAt = q.firstAt;
    state.lastAt = q.lastAt;
    state.answers = q.answers;
    state.lapses = q.lapses;
    state.lastCorrect = q.lastCorrect;
    state.lastDrill = q.lastDrill;
    state.known = q.known;
    return state;
}

history::CachedQuestion toCache(const QuestionState& state) {
    history::CachedQuestion q;
    q.exam = state.key.exam;
    q.questionId = state.key.id;
    q.category = state.category;
    q.objective = state.objective;
    q.stability = state.memory.stability;
    q.difficulty = state.memory.difficulty;
    q.firstAt = state.firstAt;
    q.lastAt = state.lastAt;
    q.answers = state.answers;
    q.lapses = state.lapses;
    q.lastCorrect = state.lastCorrect;
    q.lastDrill = state.lastDrill;
    q.known = state.known;
    return q;
}

// Where the log stands once `answers` have been replayed after `from`.
history::LogPosition advanced(history::LogPosition current, const history::LogPosition& from,
                              const std::vector<history::LoggedAnswer>& answers) {
    // Only these four fields are taken from `from` or the replayed answers; any other field of
    // LogPosition keeps the value read from the database before the answers. For example, a cache
    // at lastAt 100 followed by three answers, the last at 130, gives lastAt 130; with no answers
    // the cache's own position is kept.
    current.any = from.any;
    current.lastAt = from.lastAt;
    current.lastDrill = from.lastDrill;
    current.lastSource = from.lastSource;
    if (!answers.empty()) {
        current.any = true;
        current.lastAt = answers.back().at;
        current.lastDrill = answers.back().drill;
        current.lastSource = answers.back().source;
    }
    return current;
}

void store(sqlite::Database& db, const std::vector<QuestionState>& questions,
           const history::LogPosition& position) {
    // A read-only bank is still replayed in full by the caller; only the write is skipped.
    if (db.isReadOnly())
        return;
    history::ReplayCache cache;
    cache.modelVersion = kReplayCacheVersion;
    cache.position = position;
    cache.questions.reserve(questions.size());
    for (const QuestionState& state : questions)
        cache.questions.push_back(toCache(state));
    // A cache that cannot be stored costs only time at the next reading.
    (void)history::saveReplayCache(db, cache);
}

} // namespace

Replay replayBank(sqlite::Database& db, qint64 now) {
    // The end of the log is read before the answers, so that the cache never claims an
    // answer it did not replay.
    const history::LogPosition current = history::logPosition(db);
    // Either a missing cache of this version or a log that cannot be read after its position falls
    // through to the full replay below.
    if (std::optional<history::ReplayCache> cache = history::replayCache(db, kReplayCacheVersion)) {
        if (std::optional<std::vector<history::LoggedAnswer>> since =
                history::answerLogAfter(db, cache->position)) {
            std::vector<QuestionState> questions;
            questions.reserve(cache->questions.size());
            for (const history::CachedQuestion& q : cache->questions)
                questions.push_back(fromCache(q));
            Replayer replayer(std::move(questions));
            for (const history::LoggedAnswer& answer : *since)
                replayer.add(answer);
            // With 1,999 answers since the cache nothing is written and those answers are replayed
            // again at the next reading; at 2,000 or more the cache is rewritten at the new
            // position.
            if (since->size() >= kCacheRefreshAnswers)
                store(db, replayer.questions(), advanced(current, cache->position, *since));
            return std::move(replayer).finish(now);
        }
    }
    const std::vector<history::LoggedAnswer> log = history::answerLog(db);
    Replayer replayer;
    for (const history::LoggedAnswer& answer : log)
        replayer.add(answer);
    // The full replay is stored only when the history check reports the bank usable.
    if (history::check(db).usable())
        store(db, replayer.questions(), advanced(current, history::LogPosition{}, log));
    return std::move(replayer).finish(now);
}

StudyView evaluateBank(sqlite::Database& db, const ExamShape& exam, qint64 now,
                       const std::map<int, QString>& categoryNames) {
    Replay replayed = replayBank(db, now);
    return evaluateReplay(std::move(replayed), history::studySettings(db), exam,
                          history::predictionOutcomes(db), now, categoryNames);
}

} // namespace study
