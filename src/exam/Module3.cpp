#include "exam/Module3.h"

#include "data/Connection.h"
#include "data/SqlTexts.h"
#include "data/Sqlite.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <random>
#include <utility>
#include <vector>

namespace Module3 {
namespace {

QString sourceTable(int exam) {
    return QStringLiteral("iis_exam%1").arg(exam);
}

// A uniformly random ordered selection of n of the IDs: the first n places of a
// Fisher-Yates shuffle. Each place costs one random number, however far apart the IDs lie
// and in whatever order the table keeps them.
std::vector<qlonglong> orderedSelection(std::vector<qlonglong> ids, int n, std::uint64_t seed) {
    std::mt19937_64 generator(seed);
    const size_t count = static_cast<size_t>(n);
    for (size_t place = 0; place < count; ++place) {
        std::uniform_int_distribution<size_t> from(place, ids.size() - 1);
        std::swap(ids[place], ids[from(generator)]);
    }
    ids.resize(count);
    return ids;
}

// Draws N questions of the exam into tblRandom, sl_no 1..N in draw order; false, with
// nothing written, when the exam has fewer than N questions. The IDs are read and the draw
// stored in one transaction, so the draw names only questions that exist as it is stored,
// and a fault halfway leaves tblRandom empty rather than half filled.
bool drawInto(data::Connection& connection, int exam, int N, std::uint64_t seed) {
    sqlite::Transaction transaction(connection.database());
    std::vector<qlonglong> ids = connection.openTable(sourceTable(exam)).ids();
    if (ids.size() < static_cast<size_t>(N))
        return false; // rolled back: the shortage is told with no lock held on the bank
    data::Dynaset drawn = connection.openDynaset(QStringLiteral("tblrandom"));
    const std::vector<qlonglong> picked = orderedSelection(std::move(ids), N, seed);
    for (size_t i = 0; i < picked.size(); ++i) {
        drawn.addNew();
        drawn.setField(QStringLiteral("sl_no"), static_cast<int>(i) + 1);
        drawn.setField(QStringLiteral("ID"), picked[i]);
        drawn.update();
    }
    transaction.commit();
    return true;
}

} // namespace

std::uint64_t clockSeed() {
    static std::atomic<std::uint64_t> calls{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    // Two draws within one clock step still start from different seeds.
    return nanoseconds ^ (++calls * 0x9E3779B97F4A7C15ULL);
}

Draw PickRandomQuestions(int exam, int N) {
    return PickRandomQuestions(exam, N, clockSeed());
}

Draw PickRandomQuestions(int exam, int N, std::uint64_t seed) {
    data::Connection connection = data::Connection::open();
    // Emptied first, whatever follows: a failed or refused draw leaves no stale questions.
    connection.execute(sql::drawnQuestionsClear());

    if (exam < 1 || exam > 3 || N < 1)
        return Draw::NotAsked;
    return drawInto(connection, exam, N, seed) ? Draw::Drawn : Draw::Shortage;
}

} // namespace Module3
