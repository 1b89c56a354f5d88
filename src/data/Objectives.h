#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace sqlite {
class Database;
}

// The exam objectives and the practice pool, tables of our own beside the exams':
//
//   objectives(number, category, title)        one row per objective, in the source's order
//   question_objectives(exam, ID, objective)   the objective of each exam question (1 to 3)
//   pool_questions(ID, question, answer1..4, correctanswer1..4, explanation, question_type,
//                  diagram1, catid, objective)  the pool, never drawn for an exam
//
// The bank builder fills them; the program only reads them. A bank made before them has
// none: every read finds nothing. The performance-based questions (PerformanceQuestions.h)
// carry their objective in their own table; the reads here take it from there, under
// kPoolExam. Faults of the bank are thrown as BankError.
namespace data::objectives {

// The "exam" of a pool question wherever a question is named by exam and ID.
inline constexpr int kPoolExam = 0;

struct Objective {
    QString number; // "3.2"
    int category = 0;
    QString title;
};

// The statements that create the empty tables.
QStringList createStatements();

struct Catalogue {
    // In the source's order.
    std::vector<Objective> objectives;
    // The objective's number of each question, by (exam, ID); the practice pool's and the
    // performance-based questions' under kPoolExam.
    std::map<std::pair<int, qlonglong>, QString> questionObjective;

    const Objective* find(const QString& number) const;
    // The objective of a question; none for a question without one.
    const Objective* of(int exam, qlonglong id) const;
};

// Every objective and every question's objective.
Catalogue readCatalogue(sqlite::Database& db);

// The objective of one question, or none (no objective, or a bank without the tables).
std::optional<Objective> objectiveOf(sqlite::Database& db, int exam, qlonglong id);

} // namespace data::objectives
