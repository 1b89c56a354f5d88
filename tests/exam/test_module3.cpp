#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestBank.h"

#include "data/BankError.h"
#include "exam/Module3.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

using platform::Desktop;
using testing_support::TestBank;

namespace {

struct DrawRow {
    int slNo;
    int id;
    bool operator==(const DrawRow& other) const { return slNo == other.slNo && id == other.id; }
};

class DrawTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        bank.emplace(TestBank::open(testing_support::makeBank(workDir())));
    }
    void TearDown() override {
        bank.reset();
        GuiTest::TearDown();
    }

    void addQuestions(int exam, const std::vector<int>& ids) {
        for (int id : ids)
            bank->addQuestion(exam, id, {1, 0, 0, 0});
    }

    // tblRandom in draw order.
    std::vector<DrawRow> drawn() {
        std::vector<DrawRow> rows;
        sqlite::Statement query = bank->database().prepare(
            QStringLiteral("SELECT sl_no, ID FROM tblRandom ORDER BY sl_no"));
        while (query.step())
            rows.push_back({query.value(0).toInt(), query.value(1).toInt()});
        return rows;
    }

    // The invariant of a successful draw of n from ids.
    void expectValidDraw(int n, const std::vector<int>& ids) {
        const std::vector<DrawRow> rows = drawn();
        ASSERT_EQ(rows.size(), static_cast<size_t>(n));
        std::set<int> seen;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].slNo, static_cast<int>(i) + 1);
            EXPECT_NE(std::find(ids.begin(), ids.end(), rows[i].id), ids.end())
                << "drawn ID " << rows[i].id << " is no question";
            EXPECT_TRUE(seen.insert(rows[i].id).second) << "ID " << rows[i].id << " drawn twice";
        }
    }

    std::optional<TestBank> bank;
};

TEST_F(DrawTest, DrawingEveryQuestionGivesAPermutationWithPositionsOneToN) {
    std::vector<int> ids;
    for (int id = 1001; id <= 1071; ++id)
        ids.push_back(id);
    addQuestions(1, ids);
    setExamMode(1);

    Module3::PickRandomQuestions(session().ExamMode(), 71, 42);

    expectValidDraw(71, ids);
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(DrawTest, GapsInTheNumberingAreNeverDrawn) {
    const std::vector<int> ids = {1, 2, 5, 9, 40, 41, 100};
    addQuestions(2, ids);
    setExamMode(2);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Module3::PickRandomQuestions(session().ExamMode(), static_cast<int>(ids.size()), seed);
        expectValidDraw(static_cast<int>(ids.size()), ids);
        Module3::PickRandomQuestions(session().ExamMode(), 3, seed);
        expectValidDraw(3, ids);
    }
}

// The draw's cost follows the number of questions, not the span of their IDs: IDs up
// to the largest a bank may hold, with a few questions between, are drawn as quickly as
// 1 to 5, and all of them when all are asked for.
TEST_F(DrawTest, IdsSpreadOverTheWholeRangeAreDrawnLikeAnyOthers) {
    const std::vector<int> ids = {1, 7, 1000000000, 1999999999, 2000000000};
    addQuestions(1, ids);
    setExamMode(1);
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Module3::PickRandomQuestions(session().ExamMode(), static_cast<int>(ids.size()), seed);
        expectValidDraw(static_cast<int>(ids.size()), ids);
        Module3::PickRandomQuestions(session().ExamMode(), 2, seed);
        expectValidDraw(2, ids);
    }
    Module3::PickRandomQuestions(session().ExamMode(), static_cast<int>(ids.size()));
    expectValidDraw(static_cast<int>(ids.size()), ids);
    EXPECT_TRUE(desktop().messages.empty());
}

// A table whose first stored row has the highest ID: the draw does not depend on the
// order in which the bank keeps its rows.
TEST_F(DrawTest, ATableStoredInDescendingIdOrderIsDrawnInFull) {
    bank->storeSheetInAddedOrder(2);
    const std::vector<int> ids = {2071, 2050, 2049, 2010, 2002, 2001};
    addQuestions(2, ids);
    ASSERT_EQ(bank->scalar(QStringLiteral("SELECT ID FROM IIS_Exam2 ORDER BY rowid LIMIT 1")),
              QVariant(2071LL));
    setExamMode(2);
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Module3::PickRandomQuestions(session().ExamMode(), static_cast<int>(ids.size()), seed);
        expectValidDraw(static_cast<int>(ids.size()), ids);
        Module3::PickRandomQuestions(session().ExamMode(), 1, seed);
        expectValidDraw(1, ids);
    }
    EXPECT_EQ(
        Module3::PickRandomQuestions(session().ExamMode(), static_cast<int>(ids.size()) + 1, 1),
        Module3::Draw::Shortage);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(DrawTest, TooFewQuestionsSaysSoAndLeavesTheTableEmpty) {
    addQuestions(3, {3001, 3002, 3003});
    bank->exec(QStringLiteral("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 77), (2, 78)"));
    setExamMode(3);

    EXPECT_EQ(Module3::PickRandomQuestions(session().ExamMode(), 4, 7), Module3::Draw::Shortage);
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(desktop().messages.empty()); // the exam window says so
}

TEST_F(DrawTest, AnEmptyExamTableIsAShortageToo) {
    bank->exec(QStringLiteral("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 77)"));
    setExamMode(1);
    EXPECT_EQ(Module3::PickRandomQuestions(session().ExamMode(), 71, 7), Module3::Draw::Shortage);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(DrawTest, AsManyQuestionsAsAskedForIsNoShortage) {
    addQuestions(1, {10, 20, 30});
    setExamMode(1);
    EXPECT_EQ(Module3::PickRandomQuestions(session().ExamMode(), 3, 9), Module3::Draw::Drawn);
    expectValidDraw(3, {10, 20, 30});
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(DrawTest, ASecondDrawForAnotherExamReplacesTheFirst) {
    const std::vector<int> first = {1001, 1002, 1003, 1004, 1005};
    const std::vector<int> second = {2001, 2002, 2003};
    addQuestions(1, first);
    addQuestions(2, second);

    setExamMode(1);
    Module3::PickRandomQuestions(session().ExamMode(), 5, 3);
    expectValidDraw(5, first);
    setExamMode(2);
    Module3::PickRandomQuestions(session().ExamMode(), 2, 3);
    expectValidDraw(2, second);
}

TEST_F(DrawTest, TheSameSeedRepeatsADrawAndTheClockGivesNewOnes) {
    std::vector<int> ids;
    for (int id = 1; id <= 71; ++id)
        ids.push_back(id);
    addQuestions(1, ids);
    setExamMode(1);

    Module3::PickRandomQuestions(session().ExamMode(), 71, 123);
    const auto first = drawn();
    Module3::PickRandomQuestions(session().ExamMode(), 71, 123);
    EXPECT_EQ(drawn(), first);

    EXPECT_NE(Module3::clockSeed(), Module3::clockSeed());
    Module3::PickRandomQuestions(session().ExamMode(), 71);
    const auto clocked = drawn();
    Module3::PickRandomQuestions(session().ExamMode(), 71);
    expectValidDraw(71, ids);
    // Two of the 71! orders coinciding would mean the seeds did not change.
    EXPECT_NE(drawn(), clocked);
}

TEST_F(DrawTest, NoActiveExamDrawsNothing) {
    addQuestions(1, {1, 2, 3});
    bank->exec(QStringLiteral("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 2)"));
    setExamMode(11); // a review
    EXPECT_EQ(Module3::PickRandomQuestions(session().ExamMode(), 2, 1), Module3::Draw::NotAsked);
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(DrawTest, AMissingBankIsReportedAsABankFault) {
    bank.reset();
    ASSERT_TRUE(QFile::remove(QDir(workDir()).filePath(QStringLiteral("kortane09.mdb"))));
    setExamMode(1);
    EXPECT_THROW(Module3::PickRandomQuestions(session().ExamMode(), 71, 1), data::BankError);
}

// Chi-square statistic of observed counts against equal expectation.
double chiSquare(const std::map<std::vector<int>, int>& counts, int outcomes, int draws) {
    const double expected = static_cast<double>(draws) / outcomes;
    double sum = 0;
    for (const auto& [outcome, observed] : counts)
        sum += (observed - expected) * (observed - expected) / expected;
    // Outcomes never seen contribute their full expectation.
    sum += (outcomes - static_cast<int>(counts.size())) * expected;
    return sum;
}

// How the four questions of the uniformity test are numbered and stored.
enum class Table {
    Gaps,       // 1, 2, 5, 9
    Spread,     // 1, 2, 1,000,000,000 and 2,000,000,000
    Descending, // 9, 5, 2, 1 in stored order, the first row holding the highest ID
};

struct UniformityCase {
    Table table;
    int n;
    int outcomes;         // ordered selections of n out of the four questions
    double criticalValue; // chi-square, outcomes - 1 degrees of freedom, p = 0.001
};

// The gaps table keeps the test names it has always had.
std::string tableName(Table table) {
    switch (table) {
    case Table::Gaps:
        return "";
    case Table::Spread:
        return "Spread";
    case Table::Descending:
        return "Descending";
    }
    return {};
}

class DrawUniformityTest : public DrawTest, public ::testing::WithParamInterface<UniformityCase> {};

// Every ordered selection of n of four questions (with gaps in their numbering, spread
// over the whole range of IDs, or stored highest first) must be equally likely: over many
// draws the counts pass a chi-square test at p = 0.001. The seeds are fixed, so the test
// is repeatable; a biased draw (a gap's neighbour drawn more often, a first position or a
// stored position favoured) fails it by a wide margin.
TEST_P(DrawUniformityTest, EveryOrderedSelectionIsEquallyLikely) {
    const UniformityCase& c = GetParam();
    std::vector<int> ids = {1, 2, 5, 9};
    if (c.table == Table::Spread)
        ids = {1, 2, 1000000000, 2000000000};
    if (c.table == Table::Descending) {
        bank->storeSheetInAddedOrder(1);
        ids = {9, 5, 2, 1};
    }
    addQuestions(1, ids);
    setExamMode(1);

    const int draws = c.outcomes * 100;
    std::map<std::vector<int>, int> counts;
    std::map<int, int> firstPosition;
    for (int k = 0; k < draws; ++k) {
        Module3::PickRandomQuestions(session().ExamMode(), c.n,
                                     1000003ULL * static_cast<std::uint64_t>(k) + 17);
        std::vector<int> outcome;
        for (const DrawRow& row : drawn())
            outcome.push_back(row.id);
        ASSERT_EQ(outcome.size(), static_cast<size_t>(c.n));
        ++counts[outcome];
        ++firstPosition[outcome.front()];
    }
    EXPECT_EQ(counts.size(), static_cast<size_t>(c.outcomes));
    EXPECT_LT(chiSquare(counts, c.outcomes, draws), c.criticalValue);
    for (const auto& [id, times] : firstPosition)
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end());
}

INSTANTIATE_TEST_SUITE_P(SmallTable, DrawUniformityTest,
                         ::testing::Values(UniformityCase{Table::Gaps, 1, 4, 16.27},
                                           UniformityCase{Table::Gaps, 2, 12, 31.26},
                                           UniformityCase{Table::Gaps, 4, 24, 49.73},
                                           UniformityCase{Table::Spread, 1, 4, 16.27},
                                           UniformityCase{Table::Spread, 2, 12, 31.26},
                                           UniformityCase{Table::Spread, 4, 24, 49.73},
                                           UniformityCase{Table::Descending, 1, 4, 16.27},
                                           UniformityCase{Table::Descending, 2, 12, 31.26},
                                           UniformityCase{Table::Descending, 4, 24, 49.73}),
                         [](const ::testing::TestParamInfo<UniformityCase>& param) {
                             return tableName(param.param.table) + "Draw" +
                                    std::to_string(param.param.n) + "Of4";
                         });

} // namespace
