#pragma once

#include "study/StudyModel.h"

namespace sqlite {
class Database;
}

// The study model over the bank: the replay of the answer log taken up from the cache the
// history keeps of it (history::replayCache), so that a window opens on a long history
// without reading every answer again. The result is the replay of the whole log, to the
// last bit; the cache only saves the reading.
namespace study {

// The layout and meaning of the cached replay; a cache of another version is replayed
// anew. Raise it whenever replay() or the cached fields change.
inline constexpr int kReplayCacheVersion = 2;
// A cache behind the log by at least this many answers is brought up to date as it is read
// (about 28 attempts of 71 questions): below it, the answers since are replayed on top at
// each reading and the bank is not written.
inline constexpr size_t kCacheRefreshAnswers = 2000;

// The replay of the bank's whole answer log, as replay(history::answerLog(db), now) gives
// it. Reads the cache and the answers added since; where there is no usable cache, or it
// is far behind, replays what is needed and stores the cache anew (in a transaction of its
// own; a bank that cannot be written is only read). Throws data::BankError.
Replay replayBank(sqlite::Database& db, qint64 now);

// Everything a window shows, from the bank: the replay above, the settings and the stored
// readiness figures. Throws data::BankError.
StudyView evaluateBank(sqlite::Database& db, const ExamShape& exam, qint64 now,
                       const std::map<int, QString>& categoryNames = {});

} // namespace study
