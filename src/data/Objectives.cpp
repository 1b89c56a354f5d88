/*
 * Creates the objective tables and reads them back, either all at once into a Catalogue or one
 * question at a time. Both reads first check that all three tables exist and otherwise return
 * nothing, so a bank without them reads as having no objectives. The question-to-objective select
 * merges the exam questions with the practice pool and, when their tables exist, the
 * performance-based questions; the last two go under exam 0. Catalogue answers later lookups from
 * memory, with no further database access.
 */
#include "data/Objectives.h"

#include "data/PerformanceQuestions.h"
#include "data/Sqlite.h"

#include <algorithm>

namespace data::objectives {
namespace {

// sqlite_master holds one row per table, so the count reaches 3 only when all three tables exist;
// a bank with one or two of them is treated as having none.
bool hasTables(sqlite::Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                    "AND name IN ('objectives', 'question_objectives', "
                                    "'pool_questions') COLLATE NOCASE"))
               .toInt() == 3;
}

// Every question's exam, ID and objective number: the exams' from question_objectives, the
// practice pool's and the performance-based questions' (a bank made before them has none)
// from their own tables, under exam 0.
QString questionObjectives(sqlite::Database& db) {
    // UNION ALL keeps every row; if two rows share an (exam, ID), the later one overwrites the
    // earlier in readCatalogue's map.
    QString select = QStringLiteral("SELECT exam, ID, objective FROM question_objectives "
                                    "UNION ALL SELECT 0, ID, objective FROM pool_questions");
    // The performance table joins only when it exists, because SQLite refuses to prepare a select
    // that names a missing table.
    if (performance::hasTables(db))
        select += QStringLiteral(" UNION ALL SELECT 0, ID, objective FROM performance_questions");
    return select;
}

} // namespace

QStringList createStatements() {
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE IF NOT EXISTS objectives (\n"
                                 "  number TEXT PRIMARY KEY,\n"
                                 "  category INTEGER NOT NULL,\n"
                                 "  title TEXT NOT NULL\n)");
    statements << QStringLiteral("CREATE TABLE IF NOT EXISTS question_objectives (\n"
                                 "  exam INTEGER NOT NULL,\n"
                                 "  ID INTEGER NOT NULL,\n"
                                 "  objective TEXT NOT NULL,\n"
                                 "  PRIMARY KEY (exam, ID)\n)");
    QString pool = QStringLiteral("CREATE TABLE IF NOT EXISTS pool_questions (\n"
                                  "  ID INTEGER PRIMARY KEY,\n"
                                  "  question TEXT,\n"
                                  "  answer1 TEXT, answer2 TEXT, answer3 TEXT, answer4 TEXT,\n");
    // Adds correctanswer1 to correctanswer4, each a 0/1 flag that defaults to 0; arg fills both %1
    // markers in each line.
    for (int k = 1; k <= 4; ++k)
        pool += QStringLiteral("  correctanswer%1 INTEGER NOT NULL DEFAULT 0 "
                               "CHECK (correctanswer%1 IN (0, 1)),\n")
                    .arg(k);
    pool += QStringLiteral("  explanation TEXT,\n  question_type TEXT,\n  diagram1 TEXT,\n"
                           "  catid INTEGER,\n  objective TEXT NOT NULL\n)");
    statements << pool;
    return statements;
}

// Linear search in source order. The returned pointer points into objectives and stays valid only
// while that vector is left unchanged.
const Objective* Catalogue::find(const QString& number) const {
    const auto it = std::find_if(objectives.begin(), objectives.end(),
                                 [&number](const Objective& o) { return o.number == number; });
    return it == objectives.end() ? nullptr : &*it;
}

// Two steps: (exam, ID) gives the objective's number, then the number gives the Objective. A
// number with no row in objectives also yields nullptr.
const Objective* Catalogue::of(int exam, qlonglong id) const {
    const auto it = questionObjective.find({exam, id});
    return it == questionObjective.end() ? nullptr : find(it->second);
}

Catalogue readCatalogue(sqlite::Database& db) {
    Catalogue catalogue;
    if (!hasTables(db))
        return catalogue;
    // ORDER BY rowid returns the objectives in the order their rows were inserted.
    sqlite::Statement objectives =
        db.prepare(QStringLiteral("SELECT number, category, title FROM objectives ORDER BY rowid"));
    while (objectives.step())
        catalogue.objectives.push_back({objectives.value(0).toString(), objectives.value(1).toInt(),
                                        objectives.value(2).toString()});
    // The key pairs the integer exam with the 64-bit ID, so pool and performance questions share
    // exam 0 and are told apart only by ID.
    sqlite::Statement questions = db.prepare(questionObjectives(db));
    while (questions.step())
        catalogue.questionObjective[{questions.value(0).toInt(), questions.value(1).toLongLong()}] =
            questions.value(2).toString();
    return catalogue;
}

std::optional<Objective> objectiveOf(sqlite::Database& db, int exam, qlonglong id) {
    if (!hasTables(db))
        return std::nullopt;
    // The merged select becomes a subquery filtered by the numbered parameters, so one query
    // covers exam questions and the rows carrying the literal exam 0.
    sqlite::Statement number =
        db.prepare(QStringLiteral("SELECT objective FROM (%1) WHERE exam = ?1 AND ID = ?2")
                       .arg(questionObjectives(db)));
    number.bind(1, exam).bind(2, id);
    // No row means the question has no objective; a number that is missing from objectives is
    // caught below and also gives nullopt.
    if (!number.step())
        return std::nullopt;
    const QString objective = number.value(0).toString();
    sqlite::Statement row = db.prepare(
        QStringLiteral("SELECT number, category, title FROM objectives WHERE number = ?"));
    row.bind(1, objective);
    if (!row.step())
        return std::nullopt;
    return Objective{row.value(0).toString(), row.value(1).toInt(), row.value(2).toString()};
}

} // namespace data::objectives
