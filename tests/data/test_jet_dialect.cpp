/*
 * Checks that jet::toSqlite rewrites Jet SQL texts for SQLite. It drops the star after DELETE,
 * removes table qualifiers before the columns an UPDATE sets, and turns Yes, No, True and False
 * into 1 and 0. Quoted strings, bracketed names and words that only contain those literals are
 * left alone. A second test pins the exact text the sql:: builders produce, and two of those texts
 * are translation cases here.
 */
#include "data/JetDialect.h"
#include "data/SqlTexts.h"

#include <gtest/gtest.h>

namespace {

// One Jet text and the text it must become for SQLite.
struct Translation {
    const char* jet;
    const char* sqlite;
};

// GoogleTest finds this by argument lookup and names a failing parameter by its Jet text instead
// of dumping the struct's bytes.
void PrintTo(const Translation& translation, std::ostream* os) {
    *os << translation.jet;
}

class JetDialectTest : public ::testing::TestWithParam<Translation> {};

TEST_P(JetDialectTest, CarriesTheTextOverToSqlite) {
    // Comparing std::string rather than QString lets EXPECT_EQ print both texts readably when they
    // differ.
    EXPECT_EQ(jet::toSqlite(QString::fromUtf8(GetParam().jet)).toStdString(),
              std::string(GetParam().sqlite));
}

// Only the star and the spaces after it go. For example, "  DELETE  *  FROM showans;" keeps its
// two leading spaces and the two after DELETE, giving "  DELETE  FROM showans;".
INSTANTIATE_TEST_SUITE_P(
    Texts, JetDialectTest,
    ::testing::Values(
        Translation{"delete * from tblrandom;", "delete from tblrandom;"},
        Translation{"  DELETE  *  FROM showans;", "  DELETE  FROM showans;"},
        Translation{"UPDATE IIS_Exam1 SET IIS_Exam1.correctanswer1 = No,  IIS_Exam1.correctanswer2 "
                    "= Yes;",
                    "UPDATE IIS_Exam1 SET correctanswer1 = 0,  correctanswer2 = 1;"},
        Translation{"UPDATE [T] SET [T].[a] = True WHERE T.b = False",
                    "UPDATE [T] SET [a] = 1 WHERE T.b = 0"},
        // Words that only look like the literals stay as they are.
        Translation{"SELECT no.yes, [No], 'No', Nothing FROM no", "SELECT no.yes, [No], 'No', Nothing FROM no"},
        Translation{"SELECT 'it''s No' FROM t WHERE a = no", "SELECT 'it''s No' FROM t WHERE a = 0"},
        Translation{"Select catid From iis_exam1 WHERE catid=3", "Select catid From iis_exam1 WHERE catid=3"},
        // Dropping the star or a qualifier never runs two words together.
        Translation{"delete*from tblrandom;", "delete from tblrandom;"},
        Translation{"DELETE* FROM showans", "DELETE FROM showans"},
        Translation{"UPDATE T SET[T].a = No", "UPDATE T SET a = 0"},
        // Every qualifier goes, however many there are.
        Translation{"UPDATE T SET db.T.a = Yes, [db].[T].[b] = No",
                    "UPDATE T SET a = 1, [b] = 0"}));

// The texts are checked character for character, so doubled spaces such as "and  " or ",  " must
// stay exactly where they are.
TEST(SqlTextsTest, PiecesAreJoinedLetterForLetter) {
    // For exam 1 the key table is IIS_Exam11, and the category number, here 7, closes the text.
    EXPECT_TRUE(sql::categoryCorrectCount(1, 7).endsWith(
        QStringLiteral("[IIS_Exam11].[correctanswer4])) and  [IIS_Exam1].[catid]=7")));
    EXPECT_EQ(sql::answerSheetReset(2),
              QStringLiteral("UPDATE IIS_Exam2 SET IIS_Exam2.correctanswer1 = No,  "
                             "IIS_Exam2.correctanswer2 = No,  IIS_Exam2.correctanswer3 = No,  "
                             "IIS_Exam2.correctanswer4 = No;"));
    EXPECT_TRUE(sql::wrongAnswerCount(2).startsWith(
        QStringLiteral("SELECT IIS_exam2.ID, IIS_exam2.correctanswer1,  IIS_exam2.correctanswer2")));
    EXPECT_TRUE(sql::wrongAnswerReviewSet(3).endsWith(
        QStringLiteral(" OR ([IIS_exam3].[correctanswer4]<>[IIS_exam33].[correctanswer4]));")));
    EXPECT_EQ(sql::categoryTotalCount(3, 12), QStringLiteral("Select catid From iis_exam3 WHERE catid=12"));
    // This is the same Jet text that the first translation case turns into "delete from
    // tblrandom;".
    EXPECT_EQ(sql::drawnQuestionsClear(), QStringLiteral("delete * from tblrandom;"));
}

} // namespace
