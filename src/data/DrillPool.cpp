/*
 * Builds the read-only question pool a drill draws from. One query unions the practice pool's
 * questions (only when the bank has that table) with each exam's answer key joined to its answer
 * sheet. readPool steps through that union and folds the category numbers it meets into the names
 * read from `cat`. questionSource gives the SQL for a single question's row, and categoryName
 * looks a number up in a pool that readPool has already built.
 */
#include "data/DrillPool.h"

#include "data/PerformanceQuestions.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

#include <algorithm>
#include <map>

namespace drillpool {
namespace {

// Each exam's questions: the answer key joined with its answer sheet for the category.
QString examQuestions(int exam) {
    // The exam number is written into the SELECT as a literal column, so the union can sort by it.
    // The inner join drops any key row that has no answer sheet row.
    return QStringLiteral("SELECT %1 AS exam, k.ID AS id, s.catid AS catid, s.cat_desc AS name "
                          "FROM %2 AS k INNER JOIN %3 AS s ON s.ID = k.ID")
        .arg(exam)
        .arg(schema::answerKeyTable(exam), schema::answerSheetTable(exam));
}

// The practice pool's questions, under exam 0, named by their category number alone.
const QString kPracticePoolQuestions =
    QStringLiteral("SELECT 0 AS exam, ID AS id, catid AS catid, '' AS name FROM pool_questions");

bool hasPracticePool(sqlite::Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                    "AND name = 'pool_questions' COLLATE NOCASE"))
               .toInt() > 0;
}

QString poolSelect(bool withPracticePool) {
    QStringList parts;
    if (withPracticePool)
        parts << kPracticePoolQuestions;
    for (int exam = 1; exam <= 3; ++exam)
        parts << examQuestions(exam);
    // With the practice pool present, four SELECTs are joined. The trailing ORDER BY applies to
    // the whole union, so exam 0 comes first and then exams 1 to 3, each in ID order.
    return parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY exam, id");
}

// The category names in category-number order: row i of cat is category i.
const QString kCategoryNames = QStringLiteral("SELECT cat_desc FROM cat ORDER BY rowid");

const QString kNoCategory = QStringLiteral("No category");

} // namespace

std::map<int, QString> categoryNames(sqlite::Database& db) {
    std::map<int, QString> names;
    sqlite::Statement select = db.prepare(kCategoryNames);
    // Categories are numbered by their position in rowid order, not by the rowid value. So a gap
    // in rowids still yields the numbers 0, 1, 2 and so on.
    int number = 0;
    while (select.step())
        names[number++] = select.value(0).toString();
    return names;
}

Pool readPool(sqlite::Database& db) {
    Pool pool;
    std::map<int, QString> names = categoryNames(db);
    sqlite::Statement select = db.prepare(poolSelect(hasPracticePool(db)));
    while (select.step()) {
        PoolQuestion question;
        question.exam = select.value(0).toInt();
        question.id = select.value(1).toLongLong();
        const QVariant catid = select.value(2);
        // A null catid and any negative catid both become -1, so they all share the one "No
        // category" entry.
        question.category = catid.isNull() ? -1 : catid.toInt();
        if (question.category < 0)
            question.category = -1;
        // Only the first question carrying an unlisted number names it. For example, if `cat` has
        // ten rows (0 to 9), a question with catid 12 and an empty sheet name adds "Category 12",
        // and later questions with catid 12 keep that name.
        if (names.count(question.category) == 0) {
            const QString sheetName = select.value(3).toString();
            names[question.category] = question.category < 0 ? kNoCategory
                                       : sheetName.isEmpty()
                                           ? QStringLiteral("Category %1").arg(question.category)
                                           : sheetName;
        }
        pool.questions.push_back(question);
    }
    pool.categories.reserve(names.size());
    // The std::map iterates in key order, so the categories come out sorted by number, with -1
    // first.
    for (const auto& [number, name] : names)
        pool.categories.push_back({number, name});
    return pool;
}

std::vector<PoolQuestion> performanceQuestions(sqlite::Database& db) {
    std::vector<PoolQuestion> questions;
    for (const data::performance::Listing& listed : data::performance::listQuestions(db))
        questions.push_back({kPracticePool, listed.id, listed.category < 0 ? -1 : listed.category});
    return questions;
}

// Both branches return the same columns in the same order, so one view can bind either result by
// column name. The practice pool has no sheet, so cat_desc is empty for it.
QString questionSource(int exam, qlonglong id) {
    if (exam == kPracticePool) {
        return QStringLiteral("SELECT ID, question, answer1, answer2, answer3, answer4, "
                              "correctanswer1, correctanswer2, correctanswer3, correctanswer4, "
                              "explanation, question_type, diagram1, catid, '' AS cat_desc, "
                              "0 AS given1, 0 AS given2, 0 AS given3, 0 AS given4 "
                              "FROM pool_questions WHERE ID = %1")
            .arg(id);
    }
    return QStringLiteral("SELECT k.ID, k.question, k.answer1, k.answer2, k.answer3, k.answer4, "
                          "k.correctanswer1, k.correctanswer2, k.correctanswer3, k.correctanswer4, "
                          "k.explanation, k.question_type, k.diagram1, s.catid, s.cat_desc, "
                          "0 AS given1, 0 AS given2, 0 AS given3, 0 AS given4 "
                          "FROM %1 AS k INNER JOIN %2 AS s ON s.ID = k.ID WHERE k.ID = %3")
        .arg(schema::answerKeyTable(exam), schema::answerSheetTable(exam))
        .arg(id);
}

QString categoryName(const Pool& pool, int number) {
    const auto found =
        std::find_if(pool.categories.begin(), pool.categories.end(),
                     [number](const Category& category) { return category.number == number; });
    if (found != pool.categories.end())
        return found->name;
    // This fallback produces the same names readPool gives to numbers it could not find in `cat`.
    return number < 0 ? kNoCategory : QStringLiteral("Category %1").arg(number);
}

} // namespace drillpool
