#pragma once

#include <QString>

#include <map>
#include <vector>

namespace sqlite {
class Database;
}

// What a drill chooses its questions from: every question of the three exams, each with the
// category its answer sheet gives it, the questions of the practice pool (never drawn for an
// exam), and the categories' names. Reads only; the exams' tables are never written for a
// drill.
namespace drillpool {

// The "exam" of a practice pool question (data::objectives::kPoolExam).
inline constexpr int kPracticePool = 0;

// A question of an exam (or of the practice pool, exam 0) with its category number; -1 when
// it names none.
struct PoolQuestion {
    int exam = 0;
    qlonglong id = 0;
    int category = -1;
};

struct Category {
    int number = -1;
    QString name;
};

struct Pool {
    // In exam and ID order: the practice pool's first.
    std::vector<PoolQuestion> questions;
    // Every category in number order: those of `cat` (row i is category i, as the score
    // sheet counts them) and any other number a question carries, named by its answer
    // sheet, or "No category" for a question without one.
    std::vector<Category> categories;
};

// Every question of the answer key tables that has its answer sheet row, and every question
// of the practice pool (none in a bank made before it). Throws
// data::BankError when a table cannot be read.
Pool readPool(sqlite::Database& db);

// The performance-based questions (data/PerformanceQuestions.h) named as the drill names its
// questions: exam kPracticePool, their ID and category, in ID order; none in a bank made
// before them. readPool leaves them out, since a drill shows them in windows of their own;
// their objectives are in data::objectives::readCatalogue and their kind in
// data::performance::listQuestions.
std::vector<PoolQuestion> performanceQuestions(sqlite::Database& db);

// The names of `cat` by category number (row i is category i).
std::map<int, QString> categoryNames(sqlite::Database& db);

// The record source of a drill's view over one question: for an exam's, the answer key's row
// (question, choices, correct marks, explanation, type, exhibit) with the category of the answer
// sheet; for the practice pool's, its row; and four marks given1 to given4 that start clear
// and are never stored.
QString questionSource(int exam, qlonglong id);

// The name shown for a category number: its name in the pool, or "Category n".
QString categoryName(const Pool& pool, int number);

} // namespace drillpool
