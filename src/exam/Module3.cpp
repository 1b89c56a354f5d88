#include "exam/Module3.h"

#include "data/Connection.h"
#include "data/SqlTexts.h"
#include "data/Sqlite.h"
#include "platform/Desktop.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <random>

namespace Module3 {
namespace {

QString sourceTable(int exam) {
    return QStringLiteral("iis_exam%1").arg(exam);
}

void reportShortage() {
    platform::msgBox(nullptr,
                     QStringLiteral("Request is greated than the total number of records."),
                     platform::Desktop::Buttons::Ok);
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

void PickRandomQuestions(int exam, int N) {
    PickRandomQuestions(exam, N, clockSeed());
}

void PickRandomQuestions(int exam, int N, std::uint64_t seed) {
    data::Connection connection = data::Connection::open();
    // Emptied first, whatever follows: a failed or refused draw leaves no stale questions.
    connection.execute(sql::drawnQuestionsClear());

    if (exam < 1 || exam > 3 || N < 1)
        return; // no practice exam is active, or nothing was asked for

    data::TableRecordset questions = connection.openTable(sourceTable(exam));
    const int T = questions.recordCount();
    data::Dynaset drawn = connection.openDynaset(QStringLiteral("tblrandom"));
    if (T < N) {
        reportShortage();
        return;
    }
    // The table is kept in ID order (ID is its primary key), so its first and last rows
    // carry the lowest and the highest ID.
    questions.moveFirst();
    const qint64 L = questions.field(QStringLiteral("ID")).toLongLong();
    questions.moveLast();
    const qint64 H = questions.field(QStringLiteral("ID")).toLongLong();

    std::mt19937_64 generator(seed);
    std::uniform_int_distribution<qint64> candidates(L, H);
    questions.setIndex(QStringLiteral("primaryKey"));

    // One transaction for the whole draw: a draw of thousands is one commit, and a fault
    // halfway leaves tblRandom empty rather than half filled.
    sqlite::Transaction transaction(connection.database());
    int i = 1;
    while (i != N + 1) {
        const qint64 c = candidates(generator);
        questions.seek(QStringLiteral("="), c);
        if (questions.noMatch())
            continue; // a gap in the numbering
        drawn.findFirst(QStringLiteral("ID =") + QString::number(c));
        if (!drawn.noMatch())
            continue; // drawn already
        drawn.addNew();
        drawn.setField(QStringLiteral("sl_no"), i);
        drawn.setField(QStringLiteral("ID"), c);
        drawn.update();
        ++i;
    }
    transaction.commit();
}

} // namespace Module3
