/*
 * Describes the question bank's SQLite schema in two forms: createStatements gives the DDL that
 * builds an empty bank, and requiredTables gives the tables and columns an opened bank is checked
 * against. Both loop over exams 1 to 3 and name each exam's pair of question tables through
 * answerKeyTable and answerSheetTable, so the two lists agree on names. The program's own tables,
 * such as review_marks, appear only in createStatements, so a bank that lacks them still passes
 * the check.
 */
#include "data/Schema.h"

#include "data/History.h"
#include "data/Objectives.h"
#include "data/PerformanceQuestions.h"
#include "data/ReviewMarkTable.h"

namespace schema {
namespace {

// The 13 columns that questionTable creates for every question table, in the same order; answer
// sheets add catid and cat_desc on top.
const QStringList kQuestionColumns = {QStringLiteral("ID"),
                                      QStringLiteral("question"),
                                      QStringLiteral("answer1"),
                                      QStringLiteral("answer2"),
                                      QStringLiteral("answer3"),
                                      QStringLiteral("answer4"),
                                      QStringLiteral("correctanswer1"),
                                      QStringLiteral("correctanswer2"),
                                      QStringLiteral("correctanswer3"),
                                      QStringLiteral("correctanswer4"),
                                      QStringLiteral("explanation"),
                                      QStringLiteral("question_type"),
                                      QStringLiteral("diagram1")};

// Builds one CREATE TABLE text; answerSheet selects the two extra category columns that only the
// answer sheets carry.
QString questionTable(const QString& name, bool answerSheet) {
    QString ddl = QStringLiteral("CREATE TABLE %1 (\n"
                                 "  ID INTEGER PRIMARY KEY,\n"
                                 "  question TEXT,\n"
                                 "  answer1 TEXT, answer2 TEXT, answer3 TEXT, answer4 TEXT,\n")
                      .arg(name);
    // Emits correctanswer1 to correctanswer4, each a 0/1 integer defaulting to 0, so every mark
    // reads No until it is written.
    for (int k = 1; k <= 4; ++k) {
        ddl += QStringLiteral("  correctanswer%1 INTEGER NOT NULL DEFAULT 0 "
                              "CHECK (correctanswer%1 IN (0, 1)),\n")
                   .arg(k);
    }
    ddl += QStringLiteral("  explanation TEXT,\n  question_type TEXT,\n  diagram1 TEXT");
    if (answerSheet)
        ddl += QStringLiteral(",\n  catid INTEGER,\n  cat_desc TEXT");
    // The last column line has no trailing comma, so only a line break and the closing parenthesis
    // follow it.
    return ddl + QStringLiteral("\n)");
}

} // namespace

QString answerSheetTable(int exam) {
    return QStringLiteral("IIS_Exam%1").arg(exam);
}

QString answerKeyTable(int exam) {
    // Both placeholders take the same argument, so exam 2 gives IIS_Exam22 and exam 3 gives
    // IIS_Exam33.
    return QStringLiteral("IIS_Exam%1%1").arg(exam);
}

QStringList createStatements() {
    QStringList statements;
    // Key table first, then the answer sheet, for each exam: six question tables in all.
    for (int exam = 1; exam <= 3; ++exam) {
        statements << questionTable(answerKeyTable(exam), false);
        statements << questionTable(answerSheetTable(exam), true);
    }
    statements << QStringLiteral("CREATE TABLE [Test Information] (\n"
                                 "  test_name TEXT, author_name TEXT, copyright_date TEXT,\n"
                                 "  test_description TEXT, test_disclaimer TEXT,\n"
                                 "  number_of_questions INTEGER\n)");
    statements << QStringLiteral("CREATE TABLE tblRandom (sl_no INTEGER, ID INTEGER)");
    // The exam question set joins tblRandom to the answer sheet on ID.
    statements << QStringLiteral("CREATE INDEX tblRandom_ID ON tblRandom (ID)");
    // The first column is the row's own number; the program writes only `id`.
    statements << QStringLiteral("CREATE TABLE showans (ansid INTEGER PRIMARY KEY, id INTEGER)");
    statements << QStringLiteral("CREATE TABLE cat (sl_no INTEGER, cat_desc TEXT)");
    // Positions 2, 3 and 4 are written, as decimal text.
    statements << QStringLiteral("CREATE TABLE cat_scores (\n"
                                 "  score_id INTEGER PRIMARY KEY,\n"
                                 "  recorded_at TEXT DEFAULT CURRENT_TIMESTAMP,\n"
                                 "  Cat_total TEXT, Cat_correct TEXT, cat_scores TEXT\n)");
    // The candidate's marks for review, a table of our own, empty.
    statements << data::review_marks::createStatement();
    // The progress history's own tables, empty.
    statements << history::createStatements();
    // The objectives and the practice pool, tables of our own.
    statements << data::objectives::createStatements();
    // The performance-based questions, tables of our own.
    statements << data::performance::createStatements();
    return statements;
}

const std::vector<TableShape>& requiredTables() {
    // Built once, on the first call, by this immediately invoked lambda; later calls return the
    // same vector.
    static const std::vector<TableShape> tables = [] {
        std::vector<TableShape> list;
        for (int exam = 1; exam <= 3; ++exam) {
            list.push_back({answerKeyTable(exam), kQuestionColumns});
            list.push_back({answerSheetTable(exam),
                            kQuestionColumns +
                                QStringList{QStringLiteral("catid"), QStringLiteral("cat_desc")}});
        }
        list.push_back(
            {QStringLiteral("Test Information"),
             {QStringLiteral("test_name"), QStringLiteral("author_name"),
              QStringLiteral("copyright_date"), QStringLiteral("test_description"),
              QStringLiteral("test_disclaimer"), QStringLiteral("number_of_questions")}});
        list.push_back(
            {QStringLiteral("tblRandom"), {QStringLiteral("sl_no"), QStringLiteral("ID")}});
        // Only id is required; ansid, the row number, is not relied on.
        list.push_back({QStringLiteral("showans"), {QStringLiteral("id")}});
        list.push_back(
            {QStringLiteral("cat"), {QStringLiteral("sl_no"), QStringLiteral("cat_desc")}});
        // Cat_total is created but not listed here, so a bank without it still passes the check.
        list.push_back({QStringLiteral("cat_scores"),
                        {QStringLiteral("Cat_correct"), QStringLiteral("cat_scores")}});
        return list;
    }();
    return tables;
}

} // namespace schema
