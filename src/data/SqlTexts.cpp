/*
 * Holds the Jet-dialect SQL texts for exams 1 to 3 as constant tables indexed by exam - 1 and
 * hands them out as QString. Short texts are single strings per exam; longer ones are arrays of
 * fragments that joined concatenates with no separator, so each fragment carries its own spaces.
 * categoryTotalCount and categoryCorrectCount end in an open comparison and append the category
 * number as decimal text. The three clearing texts use Jet's delete * form and do not depend on
 * the exam.
 */
#include "data/SqlTexts.h"

#include <array>
#include <cstddef>

namespace sql {
namespace {

// 4 pieces per exam, joined with nothing in between.
const std::array<std::array<const char*, 4>, 3> kAnswerSheetReset = {{
    {{
        "UPDATE IIS_Exam1 SET IIS_Exam1.correctanswer1 = No, ",
        " IIS_Exam1.correctanswer2 = No, ",
        " IIS_Exam1.correctanswer3 = No, ",
        " IIS_Exam1.correctanswer4 = No;",
    }},
    {{
        "UPDATE IIS_Exam2 SET IIS_Exam2.correctanswer1 = No, ",
        " IIS_Exam2.correctanswer2 = No, ",
        " IIS_Exam2.correctanswer3 = No, ",
        " IIS_Exam2.correctanswer4 = No;",
    }},
    {{
        "UPDATE IIS_Exam3 SET IIS_Exam3.correctanswer1 = No, ",
        " IIS_Exam3.correctanswer2 = No, ",
        " IIS_Exam3.correctanswer3 = No, ",
        " IIS_Exam3.correctanswer4 = No;",
    }},
}};

// 12 pieces per exam, joined with nothing in between.
const std::array<std::array<const char*, 12>, 3> kWrongAnswerCount = {{
    {{
        "SELECT IIS_Exam1.ID, IIS_Exam1.correctanswer1, ",
        " IIS_Exam1.correctanswer2, IIS_Exam1.correctanswer3, ",
        " IIS_Exam1.correctanswer4, IIS_Exam1.question, ",
        " IIS_Exam1.answer1, IIS_Exam1.answer2, IIS_Exam1.answer3, ",
        " IIS_Exam1.answer4, IIS_Exam1.explanation ",
        " FROM IIS_Exam1 INNER JOIN IIS_Exam11 ",
        " ON IIS_Exam1.ID = IIS_Exam11.ID ",
        " WHERE (([IIS_Exam1].[id]=[IIS_Exam11].[id]) AND ",
        " ([IIS_Exam1].[correctanswer1]<>[IIS_Exam11].[correctanswer1]) ",
        " OR ([IIS_Exam1].[correctanswer2]<>[IIS_Exam11].[correctanswer2]) ",
        " OR ([IIS_Exam1].[correctanswer3]<>[IIS_Exam11].[correctanswer3]) ",
        " OR ([IIS_Exam1].[correctanswer4]<>[IIS_Exam11].[correctanswer4]));",
    }},
    {{
        "SELECT IIS_exam2.ID, IIS_exam2.correctanswer1, ",
        " IIS_exam2.correctanswer2, IIS_exam2.correctanswer3, ",
        " IIS_exam2.correctanswer4, IIS_exam2.question, ",
        " IIS_exam2.answer1, IIS_exam2.answer2, IIS_exam2.answer3, ",
        " IIS_exam2.answer4, IIS_exam2.explanation ",
        " FROM IIS_exam2 INNER JOIN IIS_exam22 ",
        " ON IIS_exam2.ID = IIS_exam22.ID ",
        " WHERE (([IIS_exam2].[id]=[IIS_exam22].[id]) AND ",
        " ([IIS_exam2].[correctanswer1]<>[IIS_exam22].[correctanswer1]) ",
        " OR ([IIS_exam2].[correctanswer2]<>[IIS_exam22].[correctanswer2]) ",
        " OR ([IIS_exam2].[correctanswer3]<>[IIS_exam22].[correctanswer3]) ",
        " OR ([IIS_exam2].[correctanswer4]<>[IIS_exam22].[correctanswer4]));",
    }},
    {{
        "SELECT IIS_exam3.ID, IIS_exam3.correctanswer1, ",
        " IIS_exam3.correctanswer2, IIS_exam3.correctanswer3, ",
        " IIS_exam3.correctanswer4, IIS_exam3.question, ",
        " IIS_exam3.answer1, IIS_exam3.answer2, IIS_exam3.answer3, ",
        " IIS_exam3.answer4, IIS_exam3.explanation ",
        " FROM IIS_exam3 INNER JOIN IIS_exam33 ",
        " ON IIS_exam3.ID = IIS_exam33.ID ",
        " WHERE (([IIS_exam3].[id]=[IIS_exam33].[id]) AND ",
        " ([IIS_exam3].[correctanswer1]<>[IIS_exam33].[correctanswer1]) ",
        " OR ([IIS_exam3].[correctanswer2]<>[IIS_exam33].[correctanswer2]) ",
        " OR ([IIS_exam3].[correctanswer3]<>[IIS_exam33].[correctanswer3]) ",
        " OR ([IIS_exam3].[correctanswer4]<>[IIS_exam33].[correctanswer4]));",
    }},
}};

// 9 pieces per exam, joined with nothing in between.
const std::array<std::array<const char*, 9>, 3> kCategoryCorrectCount = {{
    {{
        "SELECT IIS_Exam1.catID ",
        " FROM IIS_Exam1 INNER JOIN IIS_Exam11 ",
        " ON IIS_Exam1.ID = IIS_Exam11.ID ",
        " WHERE (([IIS_Exam1].[id]=[IIS_Exam11].[id]) AND ",
        " ([IIS_Exam1].[correctanswer1]=[IIS_Exam11].[correctanswer1]) ",
        " and ([IIS_Exam1].[correctanswer2]=[IIS_Exam11].[correctanswer2]) ",
        " and ([IIS_Exam1].[correctanswer3]=[IIS_Exam11].[correctanswer3]) ",
        " and ([IIS_Exam1].[correctanswer4]=[IIS_Exam11].[correctanswer4]))",
        " and  [IIS_Exam1].[catid]=",
    }},
    {{
        "SELECT IIS_Exam2.catID ",
        " FROM IIS_Exam2 INNER JOIN IIS_Exam22 ",
        " ON IIS_Exam2.ID = IIS_Exam22.ID ",
        " WHERE (([IIS_Exam2].[id]=[IIS_Exam22].[id]) AND ",
        " ([IIS_Exam2].[correctanswer1]=[IIS_Exam22].[correctanswer1]) ",
        " and ([IIS_Exam2].[correctanswer2]=[IIS_Exam22].[correctanswer2]) ",
        " and ([IIS_Exam2].[correctanswer3]=[IIS_Exam22].[correctanswer3]) ",
        " and ([IIS_Exam2].[correctanswer4]=[IIS_Exam22].[correctanswer4]))",
        " and  [IIS_Exam2].[catid]=",
    }},
    {{
        "SELECT IIS_Exam3.catID ",
        " FROM IIS_Exam3 INNER JOIN IIS_Exam33 ",
        " ON IIS_Exam3.ID = IIS_Exam33.ID ",
        " WHERE (([IIS_Exam3].[id]=[IIS_Exam33].[id]) AND ",
        " ([IIS_Exam3].[correctanswer1]=[IIS_Exam33].[correctanswer1]) ",
        " and ([IIS_Exam3].[correctanswer2]=[IIS_Exam33].[correctanswer2]) ",
        " and ([IIS_Exam3].[correctanswer3]=[IIS_Exam33].[correctanswer3]) ",
        " and ([IIS_Exam3].[correctanswer4]=[IIS_Exam33].[correctanswer4]))",
        " and  [IIS_Exam3].[catid]=",
    }},
}};

// 14 pieces per exam, joined with nothing in between.
const std::array<std::array<const char*, 14>, 3> kWrongAnswerReviewSet = {{
    {{
        "SELECT IIS_Exam1.ID, IIS_Exam11.correctanswer1, ",
        " IIS_Exam11.correctanswer2, IIS_Exam11.correctanswer3, ",
        " IIS_Exam11.correctanswer4, IIS_Exam11.question, ",
        " IIS_Exam11.answer1, IIS_Exam11.answer2, IIS_Exam11.answer3, ",
        " IIS_Exam11.answer4, IIS_Exam11.explanation, IIS_Exam11.diagram1, ",
        " IIS_Exam1.correctanswer1, IIS_Exam1.correctanswer2, ",
        " IIS_Exam1.correctanswer3, IIS_Exam1.correctanswer4, IIS_Exam1.cat_desc ",
        " FROM IIS_Exam1 INNER JOIN IIS_Exam11 ",
        " ON IIS_Exam1.ID = IIS_Exam11.ID ",
        " WHERE (([IIS_Exam1].[id]=[IIS_Exam11].[id]) AND ",
        " ([IIS_Exam1].[correctanswer1]<>[IIS_Exam11].[correctanswer1]) ",
        " OR ([IIS_Exam1].[correctanswer2]<>[IIS_Exam11].[correctanswer2]) ",
        " OR ([IIS_Exam1].[correctanswer3]<>[IIS_Exam11].[correctanswer3]) ",
        " OR ([IIS_Exam1].[correctanswer4]<>[IIS_Exam11].[correctanswer4]));",
    }},
    {{
        "SELECT IIS_exam2.ID, IIS_exam22.correctanswer1, ",
        " IIS_exam22.correctanswer2, IIS_exam22.correctanswer3, ",
        " IIS_exam22.correctanswer4, IIS_exam22.question, ",
        " IIS_exam22.answer1, IIS_exam22.answer2, IIS_exam22.answer3, ",
        " IIS_exam22.answer4, IIS_exam22.explanation, IIS_exam22.diagram1, ",
        " IIS_exam2.correctanswer1, IIS_exam2.correctanswer2, ",
        " IIS_exam2.correctanswer3, IIS_exam2.correctanswer4, IIS_Exam2.cat_desc ",
        " FROM IIS_exam2 INNER JOIN IIS_exam22 ",
        " ON IIS_exam2.ID = IIS_exam22.ID ",
        " WHERE (([IIS_exam2].[id]=[IIS_exam22].[id]) AND ",
        " ([IIS_exam2].[correctanswer1]<>[IIS_exam22].[correctanswer1]) ",
        " OR ([IIS_exam2].[correctanswer2]<>[IIS_exam22].[correctanswer2]) ",
        " OR ([IIS_exam2].[correctanswer3]<>[IIS_exam22].[correctanswer3]) ",
        " OR ([IIS_exam2].[correctanswer4]<>[IIS_exam22].[correctanswer4]));",
    }},
    {{
        "SELECT IIS_exam3.ID, IIS_exam33.correctanswer1, ",
        " IIS_exam33.correctanswer2, IIS_exam33.correctanswer3, ",
        " IIS_exam33.correctanswer4, IIS_exam33.question, ",
        " IIS_exam33.answer1, IIS_exam33.answer2, IIS_exam33.answer3, ",
        " IIS_exam33.answer4, IIS_exam33.explanation, IIS_exam33.diagram1, ",
        " IIS_exam3.correctanswer1, IIS_exam3.correctanswer2, ",
        " IIS_exam3.correctanswer3, IIS_exam3.correctanswer4, IIS_Exam3.cat_desc ",
        " FROM IIS_exam3 INNER JOIN IIS_exam33 ",
        " ON IIS_exam3.ID = IIS_exam33.ID ",
        " WHERE (([IIS_exam3].[id]=[IIS_exam33].[id]) AND ",
        " ([IIS_exam3].[correctanswer1]<>[IIS_exam33].[correctanswer1]) ",
        " OR ([IIS_exam3].[correctanswer2]<>[IIS_exam33].[correctanswer2]) ",
        " OR ([IIS_exam3].[correctanswer3]<>[IIS_exam33].[correctanswer3]) ",
        " OR ([IIS_exam3].[correctanswer4]<>[IIS_exam33].[correctanswer4]));",
    }},
}};

// One text per exam, selecting tblRandom.id followed by every answer sheet column of the drawn
// questions. Table names are written in lower case here and with capitals elsewhere; SQLite
// matches table names without regard to case, so iis_exam1 and IIS_Exam1 are the same table.
const std::array<const char*, 3> kExamQuestionSet = {
    "SELECT tblRandom.id, iis_exam1.* FROM iis_exam1 INNER JOIN tblRandom ON tblRandom.ID = "
    "iis_exam1.ID ;",
    "SELECT tblRandom.id, iis_exam2.* FROM iis_exam2 INNER JOIN tblRandom ON tblRandom.ID = "
    "iis_exam2.ID ;",
    "SELECT tblRandom.id, iis_exam3.* FROM iis_exam3 INNER JOIN tblRandom ON tblRandom.ID = "
    "iis_exam3.ID ;",
};

// One text per exam; each joins the answer key table (iis_exam11, 22 or 33) to showans on ID, so
// it returns one key row for each ID written to showans.
const std::array<const char*, 3> kShowAnswerSet = {
    "SELECT iis_exam11.* FROM iis_exam11 INNER JOIN showans ON iis_exam11.ID = showans.id;",
    "SELECT iis_exam22.* FROM iis_exam22 INNER JOIN showans ON iis_exam22.ID = showans.id;",
    "SELECT iis_exam33.* FROM iis_exam33 INNER JOIN showans ON iis_exam33.ID = showans.id;",
};

// Each text stops at catid= and stays incomplete until categoryTotalCount appends the category
// number; the caller then gets one row per matching question.
const std::array<const char*, 3> kCategoryTotalCount = {
    "Select catid From iis_exam1 WHERE catid=",
    "Select catid From iis_exam2 WHERE catid=",
    "Select catid From iis_exam3 WHERE catid=",
};

// Maps exam 1, 2, 3 to array index 0, 1, 2; every accessor below goes through it, so all tables
// share one numbering.
std::size_t examIndex(int exam) {
    // Callers must pass 1 to 3: the assertion checks this only in debug builds, and the arrays are
    // indexed with operator[], which does no bounds check.
    Q_ASSERT(exam >= 1 && exam <= 3);
    return static_cast<std::size_t>(exam - 1);
}

// Templated over the fragment count N, so one function serves the 4-, 9-, 12- and 14-fragment
// tables.
template <std::size_t N> QString joined(const std::array<const char*, N>& pieces) {
    QString text;
    // Fragments are appended in array order with nothing between them; the first two reset
    // fragments, for example, give correctanswer1 = No,  IIS_Exam1.correctanswer2 = No, with a
    // double space that SQL ignores.
    for (const char* piece : pieces)
        text += QString::fromLatin1(piece);
    return text;
}

} // namespace

// Jet's delete * form, which SQLite does not accept as written; it has to pass through
// jet::toSqlite, as resetWithAnswerSheet does with answerSheetReset.
QString drawnQuestionsClear() {
    return QStringLiteral("delete * from tblrandom;");
}

// Same exam-independent form: showans is one shared table, so clearing it affects every exam.
QString showAnswerClear() {
    return QStringLiteral("delete * from showans;");
}

// Removes every recorded category score row, whatever the exam.
QString categoryScoresClear() {
    return QStringLiteral("delete * from cat_scores;");
}

QString examQuestionSet(int exam) {
    // fromLatin1 is enough because every text here is plain ASCII.
    return QString::fromLatin1(kExamQuestionSet[examIndex(exam)]);
}

QString showAnswerSet(int exam) {
    // Same lookup as examQuestionSet, into kShowAnswerSet.
    return QString::fromLatin1(kShowAnswerSet[examIndex(exam)]);
}

QString categoryTotalCount(int exam, int category) {
    // The category goes in as decimal text; for example categoryTotalCount(2, 7) gives Select
    // catid From iis_exam2 WHERE catid=7.
    return QString::fromLatin1(kCategoryTotalCount[examIndex(exam)]) + QString::number(category);
}

QString answerSheetReset(int exam) {
    // Four fragments joined into one UPDATE that sets all four correctanswer columns of the exam's
    // answer sheet to No; resetWithAnswerSheet runs it through jet::toSqlite.
    return joined(kAnswerSheetReset[examIndex(exam)]);
}

QString wrongAnswerCount(int exam) {
    // Joins twelve fragments into a query of the answer sheet inner-joined to its key on ID,
    // returning ID, the candidate's four marks, the question, its answers and its explanation.
    return joined(kWrongAnswerCount[examIndex(exam)]);
}

QString categoryCorrectCount(int exam, int category) {
    // The nine joined fragments end with catid=, so the category number appended here completes
    // the last comparison; exam 3, category 4 ends in [IIS_Exam3].[catid]=4.
    return joined(kCategoryCorrectCount[examIndex(exam)]) + QString::number(category);
}

QString wrongAnswerReviewSet(int exam) {
    // Fourteen joined fragments: ID, then the key's marks, question, answers, explanation and
    // diagram1, then the candidate's four marks and cat_desc, from the answer sheet joined to its
    // key on ID.
    return joined(kWrongAnswerReviewSet[examIndex(exam)]);
}

} // namespace sql
