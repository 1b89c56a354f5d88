#pragma once

#include "BankRecipe.h"
#include "TestBank.h"

#include "bankbuilder/BankSource.h"
#include "data/Connection.h"
#include "data/History.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QString>
#include <QTemporaryDir>
#include <QTime>

#include <map>
#include <memory>
#include <tuple>

namespace bench {

// Enters a bank made by `make` (given the folder to make it in) as the working folder. A
// bank is made once per key (its size, say) and kept for the run: each call site (each
// `make`) keeps its own banks.
template <class Key, class Make> void enterBank(const Key& key, Make make) {
    static std::map<Key, std::unique_ptr<QTemporaryDir>> dirs;
    std::unique_ptr<QTemporaryDir>& dir = dirs[key];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        make(dir->path());
    }
    QDir::setCurrent(dir->path());
}

// Everything the windows posted (deletes, layout and paint requests) is handled outside
// the timing, as the event loop would between two user actions.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A long history: what Progress, the study model and the drill's set-up are measured over.
// A bank of three exams of 71 questions in nine categories, generated or (with `pool`) the
// shipped one with its practice pool and objectives. Its history holds `attempts`
// attempts, one every three hours from 2020 on, of exams 1, 2 and 3 in turn, each by a
// candidate of a name of its own that CSV has to quote, with its nine categories and an
// answer to each question of its exam (a quarter of them wrong, one in eleven marked for
// review); and, from 2020 on, `drills` drill answers one every `drillHours` hours, over
// the three exams' questions in turn (a third of them wrong), after one drill answer
// recorded before them as the program records it.
struct LongHistory {
    int attempts = 10000;
    int drills = 0;
    int drillHours = 1;
    bool pool = false;
    auto key() const { return std::make_tuple(attempts, drills, drillHours, pool); }
};

inline void enterLongHistoryBank(const LongHistory& history) {
    enterBank(history.key(), [history](const QString& folder) {
        testing_support::BankRecipe recipe = testing_support::BankRecipe::generated(71, 9);
        if (history.pool) {
            bankbuilder::SourceOptions options;
            options.expectedQuestions = 71;
            const bankbuilder::LoadedSource source = bankbuilder::loadBankSource(
                QStringLiteral(CORVANTI_SOURCE_DIR "/content/bank"), options);
            if (!source.problems.isEmpty() || source.bank.pool.empty())
                qFatal("the shipped bank source cannot be read");
            recipe = testing_support::BankRecipe::built(source.bank);
        }
        data::Connection bank = data::Connection::open(testing_support::makeBank(folder, recipe));
        sqlite::Database& db = bank.database();
        const auto sheet = [&db](int exam) {
            return db.scalar(QStringLiteral("SELECT min(ID) FROM IIS_Exam%1").arg(exam));
        };
        history::DrillAnswer first;
        first.exam = 1;
        first.questionId = sheet(1).toLongLong();
        first.category = 0;
        first.answeredAt = QDateTime(QDate(2019, 12, 31), QTime(12, 0));
        if (history::recordDrillAnswer(db, first))
            qFatal("the history's tables could not be made");
        sqlite::Transaction transaction(db);
        db.exec(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO progress_attempts (exam, candidate, ended_at, seconds_used, "
                    "score, pass_score, passed) SELECT 1 + i % 3, 'Candidate, \"number\" ' || i, "
                    "strftime('%Y-%m-%dT%H:%M:%S', '2020-01-01', '+' || (i * 3) || ' hours'), "
                    "1800 + i % 3600, 400 + i * 37 % 601, 750, 400 + i * 37 % 601 >= 750 FROM n")
                    .arg(history.attempts));
        db.exec(QStringLiteral(
            "INSERT INTO progress_categories (attempt_id, category, name, questions, correct, "
            "percent) SELECT a.attempt_id, c.rowid - 1, c.cat_desc, 8, "
            "(a.attempt_id + c.rowid) % 9, ((a.attempt_id + c.rowid) % 9) * 100 / 8 "
            "FROM progress_attempts AS a CROSS JOIN cat AS c"));
        for (int exam = 1; exam <= 3; ++exam) {
            db.exec(QStringLiteral(
                        "INSERT INTO progress_answers (attempt_id, question_id, given1, given2, "
                        "given3, given4, correct, answered, marked) SELECT a.attempt_id, s.ID, "
                        "1, 0, 0, 0, (a.attempt_id + s.ID) % 4 <> 0, 1, (a.attempt_id + s.ID) "
                        "% 11 = 0 FROM progress_attempts AS a CROSS JOIN IIS_Exam%1 AS s "
                        "WHERE a.exam = %1")
                        .arg(exam));
            // The i-th drill answer is on exam 1 + i % 3, on its (i / 3) % 71-th question.
            db.exec(
                QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 0 WHERE %2 > 0 UNION ALL SELECT i + 1 "
                    "FROM n WHERE i + 1 < %2), q(k, ID, catid) AS (SELECT (SELECT count(*) FROM "
                    "IIS_Exam%1 AS t WHERE t.ID < s.ID), s.ID, s.catid FROM IIS_Exam%1 AS s) "
                    "INSERT INTO progress_drill_answers (source, exam, question_id, "
                    "category, given1, given2, given3, given4, correct, answered, "
                    "answered_at) SELECT 'drill', %1, q.ID, q.catid, 1, 0, 0, 0, i % 3 <> 0, "
                    "1, strftime('%Y-%m-%dT%H:%M:%S', '2020-01-01', '+' || (i * %3) || ' "
                    "hours') FROM n INNER JOIN q ON q.k = i / 3 % 71 WHERE i % 3 = %1 - 1")
                    .arg(exam)
                    .arg(history.drills)
                    .arg(history.drillHours));
        }
        transaction.commit();
        if (history::drillAnswerCount(db) != history.drills + 1 ||
            db.scalar(QStringLiteral("SELECT count(*) FROM progress_answers")).toInt() !=
                history.attempts * 71)
            qFatal("the long history was not made as meant");
    });
}

} // namespace bench
