// Every SQL text keeps its effect when carried over to SQLite: the same rows selected,
// the same rows changed, for each of the three exams.
#include "BankRecipe.h"
#include "TestBank.h"

#include "data/Connection.h"
#include "data/JetDialect.h"
#include "data/SqlTexts.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using testing_support::TestBank;

namespace {

class SqlTextsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // Every exam gets the same layout, with IDs that leave gaps:
        //   1: answered correctly (single answer), category 0
        //   2: one mark wrong, category 0
        //   5: multiple answer marked partly, category 1
        //   9: multiple answer answered correctly, category 2
        // Category 3 has no question.
        const QString multiple = QStringLiteral("multiple_answer");
        testing_support::BankRecipe recipe;
        for (int exam = 1; exam <= 3; ++exam) {
            recipe.add(exam, {1, {0, 0, 1, 0}, {0, 0, 1, 0}, 0})
                .add(exam, {2, {1, 0, 0, 0}, {0, 1, 0, 0}, 0})
                .add(exam, {5, {1, 1, 0, 1}, {1, 1, 0, 0}, 1, multiple})
                .add(exam, {9, {0, 1, 1, 0}, {0, 1, 1, 0}, 2, multiple});
        }
        bank.emplace(TestBank::open(testing_support::makeBank(dir.path(), recipe)));
    }
    void TearDown() override {
        bank.reset();
        QDir::setCurrent(previous);
    }

    int exam() const { return GetParam(); }
    // The IDs that a select text returns in its column named idColumn, sorted.
    std::vector<int> selectedIds(const QString& jetSql, int idColumn = 0) {
        sqlite::Statement query = bank->database().prepare(jet::toSqlite(jetSql));
        std::vector<int> ids;
        while (query.step())
            ids.push_back(query.value(idColumn).toInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    int rowCount(const QString& jetSql) { return static_cast<int>(selectedIds(jetSql).size()); }

    QTemporaryDir dir;
    QString previous;
    std::optional<TestBank> bank;
};

TEST_P(SqlTextsTest, ClearsEmptyTheirWorkingTables) {
    bank->exec(QStringLiteral("INSERT INTO tblRandom VALUES (1, 5), (2, 9)"));
    bank->exec(QStringLiteral("INSERT INTO showans (id) VALUES (5), (9)"));
    bank->exec(QStringLiteral("INSERT INTO cat_scores (Cat_total) VALUES ('3')"));
    data::Connection connection = data::Connection::open();
    connection.execute(sql::drawnQuestionsClear());
    connection.execute(sql::showAnswerClear());
    connection.execute(sql::categoryScoresClear());
    EXPECT_EQ(bank->count(QStringLiteral("tblRandom")), 0);
    EXPECT_EQ(bank->count(QStringLiteral("showans")), 0);
    EXPECT_EQ(bank->count(QStringLiteral("cat_scores")), 0);
    // Nothing else was touched.
    EXPECT_EQ(bank->count(QStringLiteral("IIS_Exam1")), 4);
}

TEST_P(SqlTextsTest, ExamQuestionSetReturnsTheDrawnQuestions) {
    bank->exec(QStringLiteral("INSERT INTO tblRandom VALUES (1, 9), (2, 1)"));
    EXPECT_EQ(selectedIds(sql::examQuestionSet(exam())), (std::vector<int>{1, 9}));
    sqlite::Statement query = bank->database().prepare(jet::toSqlite(sql::examQuestionSet(exam())));
    ASSERT_TRUE(query.step());
    // tblRandom's ID first, then every column of the answer sheet table.
    EXPECT_EQ(query.columnTable(0).toLower(), QStringLiteral("tblrandom"));
    EXPECT_EQ(query.columnTable(1).toLower(), QStringLiteral("iis_exam%1").arg(exam()));
    EXPECT_EQ(query.columnCount(), 1 + 15);
}

TEST_P(SqlTextsTest, ShowAnswerSetReturnsTheKeyRowOfTheShownQuestion) {
    bank->exec(QStringLiteral("INSERT INTO showans (id) VALUES (5)"));
    sqlite::Statement query = bank->database().prepare(jet::toSqlite(sql::showAnswerSet(exam())));
    ASSERT_TRUE(query.step());
    EXPECT_EQ(query.value(0).toInt(), 5);
    EXPECT_EQ(query.columnTable(6).toLower(), QStringLiteral("iis_exam%1%1").arg(exam()));
    EXPECT_EQ(query.value(6).toInt(), 1); // the key's first mark, not the candidate's
    EXPECT_EQ(query.value(9).toInt(), 1);
    EXPECT_FALSE(query.step());
}

TEST_P(SqlTextsTest, CategoryCountsCoverTheWholeAnswerSheet) {
    const std::vector<int> totals = {2, 1, 1, 0};
    const std::vector<int> correct = {1, 0, 1, 0};
    for (int category = 0; category < 4; ++category) {
        EXPECT_EQ(rowCount(sql::categoryTotalCount(exam(), category)), totals[size_t(category)])
            << "category " << category;
        EXPECT_EQ(rowCount(sql::categoryCorrectCount(exam(), category)), correct[size_t(category)])
            << "category " << category;
    }
}

TEST_P(SqlTextsTest, WrongAnswerTextsSelectRowsWithAnyMarkDifferent) {
    EXPECT_EQ(selectedIds(sql::wrongAnswerCount(exam())), (std::vector<int>{2, 5}));
    EXPECT_EQ(selectedIds(sql::wrongAnswerReviewSet(exam())), (std::vector<int>{2, 5}));

    // The review set carries the key's marks, then the content, then the candidate's.
    sqlite::Statement query =
        bank->database().prepare(jet::toSqlite(sql::wrongAnswerReviewSet(exam())));
    while (query.step()) {
        if (query.value(0).toInt() != 2)
            continue;
        EXPECT_EQ(query.columnTable(1).toLower(), QStringLiteral("iis_exam%1%1").arg(exam()));
        EXPECT_EQ(query.value(1).toInt(), 1); // key: choice 1
        EXPECT_EQ(query.columnTable(12).toLower(), QStringLiteral("iis_exam%1").arg(exam()));
        EXPECT_EQ(query.value(12).toInt(), 0); // candidate: not choice 1
        EXPECT_EQ(query.value(13).toInt(), 1); // candidate: choice 2
        EXPECT_EQ(query.value(16).toString(), QStringLiteral("Category 0"));
    }
}

TEST_P(SqlTextsTest, AnswerSheetResetClearsOnlyItsExam) {
    data::Connection connection = data::Connection::open();
    connection.execute(sql::answerSheetReset(exam()));
    for (int other = 1; other <= 3; ++other) {
        const qlonglong marked =
            bank->scalar(
                    QStringLiteral(
                        "SELECT count(*) FROM IIS_Exam%1 WHERE correctanswer1 + correctanswer2 + "
                        "correctanswer3 + correctanswer4 > 0")
                        .arg(other))
                .toLongLong();
        EXPECT_EQ(marked, other == exam() ? 0 : 4) << "exam " << other;
    }
    // The answer key is never written.
    EXPECT_EQ(
        bank->scalar(
                QStringLiteral("SELECT correctanswer3 FROM IIS_Exam%1%1 WHERE ID = 1").arg(exam()))
            .toInt(),
        1);
}

INSTANTIATE_TEST_SUITE_P(Exams, SqlTextsTest, ::testing::Values(1, 2, 3));

} // namespace
