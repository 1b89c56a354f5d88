// The performance-based questions' tables: a bank made before them opens and holds none, every
// reader then finds nothing; a bank whose rows do not make a whole question is reported as
// damaged, naming the question and what is wrong; and the writer refuses a question the
// program could not show.
#include "BankRecipe.h"
#include "TestBank.h"

#include "data/BankCheck.h"
#include "data/BankError.h"
#include "data/Connection.h"
#include "data/DrillPool.h"
#include "data/Objectives.h"
#include "data/PerformanceQuestions.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::BankRecipe;

// Each test gets a fresh bank in its own temporary folder, built from the performance fixture, so
// damage done by one test never reaches another.
class PerformanceQuestionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a folder the bank path would mean nothing, so the test stops here.
        ASSERT_TRUE(dir.isValid());
        path = testing_support::makeBank(
            dir.path(), BankRecipe::built(testing_support::performanceFixtureContent()));
    }

    QTemporaryDir dir;
    QString path;
};

// A bank made before the tables: the schema of today without them.
TEST_F(PerformanceQuestionsTest, ABankMadeBeforeThemOpensAndShowsNone) {
    {
        // The inner block ends db's life before data::Connection opens the same file below.
        sqlite::Database db = sqlite::Database::open(path);
        // The pool is read while the tables still exist, so the counts after the drop have
        // something to match.
        const auto before = drillpool::readPool(db);
        const auto catalogue = data::objectives::readCatalogue(db);
        // The fixture links 18 + 4 questions to objectives without the performance tables. The
        // last 4 links come from the performance questions, and the count falls back to 18 + 4
        // once the tables go.
        ASSERT_EQ(catalogue.questionObjective.size(), 18u + 4u + 4u);
        // Dropping all seven tables returns the file to the schema it had before them.
        for (const char* table :
             {"performance_questions", "ordering_steps", "matching_targets", "matching_items",
              "hot_spot_regions", "hot_spot_points", "fill_in_answers"})
            db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
        ASSERT_FALSE(data::performance::hasTables(db));

        EXPECT_TRUE(data::performance::listQuestions(db).empty());
        EXPECT_TRUE(drillpool::performanceQuestions(db).empty());
        // Question 9301 is in the fixture, yet without its tables readQuestion gives no value
        // rather than throwing.
        EXPECT_FALSE(data::performance::readQuestion(db, 9301).has_value());
        // The rest reads as before.
        const auto after = drillpool::readPool(db);
        EXPECT_EQ(after.questions.size(), before.questions.size());
        EXPECT_EQ(after.categories.size(), before.categories.size());
        const auto without = data::objectives::readCatalogue(db);
        EXPECT_EQ(without.objectives.size(), 4u);
        EXPECT_EQ(without.questionObjective.size(), 18u + 4u);
        // 9301 loses its objective, while 9003, an ordinary question, still maps to objective 4.1.
        EXPECT_EQ(without.of(0, 9301), nullptr);
        EXPECT_FALSE(data::objectives::objectiveOf(db, 0, 9303).has_value());
        ASSERT_TRUE(data::objectives::objectiveOf(db, 0, 9003).has_value());
        EXPECT_EQ(data::objectives::objectiveOf(db, 0, 9003)->number, QStringLiteral("4.1"));
    }
    // And the bank opens for an exam as any other.
    data::Connection connection = data::Connection::open(path);
    // The streamed exam number labels whichever of exams 1 to 3 fails.
    for (int exam = 1; exam <= 3; ++exam)
        EXPECT_NO_THROW(data::checkExamTables(connection, exam)) << exam;
}

// A bank with only some of the tables is read as one without them.
TEST_F(PerformanceQuestionsTest, ABankWithPartOfTheTablesShowsNone) {
    sqlite::Database db = sqlite::Database::open(path);
    // Losing one table of the seven is enough for every reader to act as if none were there.
    db.exec(QStringLiteral("DROP TABLE hot_spot_points"));
    EXPECT_TRUE(data::performance::listQuestions(db).empty());
    EXPECT_FALSE(data::performance::readQuestion(db, 9301).has_value());
    EXPECT_EQ(data::objectives::readCatalogue(db).questionObjective.size(), 18u + 4u);
}

TEST_F(PerformanceQuestionsTest, ListsEveryQuestionWithItsKindCategoryAndObjective) {
    sqlite::Database db = sqlite::Database::open(path);
    const auto listed = data::performance::listQuestions(db);
    const auto& content = testing_support::performanceFixtureContent().performance;
    // Results are compared index by index, so listQuestions must keep the fixture's order.
    ASSERT_EQ(listed.size(), content.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].id, content[i].id);
        EXPECT_EQ(listed[i].kind, content[i].kind);
        EXPECT_EQ(listed[i].category, content[i].category);
        EXPECT_EQ(listed[i].objective, content[i].objective);
    }
}

// name becomes the instance's suffix, id picks the question to break, and the expected message is
// built from fault.
struct DamageCase {
    const char* name;
    qlonglong id;
    const char* damage; // SQL run on the built bank, check constraints off
    const char* fault;  // what the message says after "performance-based question <id> "
};

void PrintTo(const DamageCase& test, std::ostream* os) {
    *os << test.name;
}

class DamagedRowsTest : public PerformanceQuestionsTest,
                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedRowsTest, AreReportedAsADamagedBank) {
    const DamageCase& test = GetParam();
    sqlite::Database db = sqlite::Database::open(path);
    // Reading the question whole before the damage proves that the throw comes from the damage
    // alone.
    ASSERT_TRUE(data::performance::readQuestion(db, test.id).has_value());
    // With check constraints ignored, SQLite accepts the broken rows, so the reader itself must
    // find the fault.
    db.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db.exec(QString::fromUtf8(test.damage));

    // readQuestion must throw; reaching ADD_FAILURE means it returned. An exception of any other
    // type escapes the catch and fails the test.
    try {
        data::performance::readQuestion(db, test.id);
        ADD_FAILURE() << "no fault reported";
    } catch (const data::BankError& error) {
        EXPECT_EQ(error.userMessage(),
                  QStringLiteral("The question bank %1 is damaged: performance-based question "
                                 "%2 %3.")
                      .arg(schema::kBankFileName)
                      .arg(test.id)
                      .arg(QString::fromUtf8(test.fault)));
    }
}

// TwoStepsLeft deletes the steps past position 2 and so leaves 2, hence "has 2 step(s)".
// RectangleOfThreeCorners adds a third corner to region 1, hence "3 corners". In
// ItemMatchedFarOut, 4294967297 is 2^32 + 1, so cutting it to 32 bits would give target 1; the
// case expects it reported all the same.
const DamageCase kDamageCases[] = {
    {"StepMissingInBetween", 9301,
     "DELETE FROM ordering_steps WHERE question = 9301 AND position = 2",
     "has a gap in its ordering_steps"},
    {"TwoStepsLeft", 9301, "DELETE FROM ordering_steps WHERE question = 9301 AND position > 2",
     "has 2 step(s)"},
    {"ItemMatchedPastTheTargets", 9302,
     "UPDATE matching_items SET target = 4 WHERE question = 9302 AND position = 1",
     "has item 1 matched to a target that is not there"},
    {"ItemMatchedToTargetZero", 9302,
     "UPDATE matching_items SET target = 0 WHERE question = 9302 AND position = 3",
     "has item 3 matched to a target that is not there"},
    {"ItemMatchedFarOut", 9302,
     "UPDATE matching_items SET target = 4294967297 WHERE question = 9302 AND position = 2",
     "has item 2 matched to a target that is not there"},
    {"OneTargetLeft", 9302, "DELETE FROM matching_targets WHERE question = 9302 AND position > 1",
     "has 1 target(s)"},
    {"UnknownKind", 9304, "UPDATE performance_questions SET kind = 'essay' WHERE ID = 9304",
     "has no known kind"},
    {"CornerOutsideThePicture", 9303,
     "UPDATE hot_spot_points SET x = 201 WHERE question = 9303 AND region = 2 AND position = 2",
     "has a corner of region 2 out of place"},
    {"CornerOfARegionNotThere", 9303, "INSERT INTO hot_spot_points VALUES (9303, 4, 1, 0, 0)",
     "has a corner of a region that is not there"},
    {"RectangleOfThreeCorners", 9303, "INSERT INTO hot_spot_points VALUES (9303, 1, 3, 0, 0)",
     "has region 1 with 3 corners that make no rectangle"},
    {"RectangleTurnedOver", 9303,
     "UPDATE hot_spot_points SET x = 5 WHERE question = 9303 AND region = 1 AND position = 2",
     "has region 1 with 2 corners that make no rectangle"},
    {"RegionOfUnknownShape", 9303,
     "UPDATE hot_spot_regions SET shape = 'circle' WHERE question = 9303 AND position = 3",
     "has a region of shape 'circle'"},
    {"RegionWithoutName", 9303,
     "UPDATE hot_spot_regions SET name = ' ' WHERE question = 9303 AND position = 2",
     "has region 2 without a name"},
    {"HotSpotWithoutPictureSize", 9303,
     "UPDATE performance_questions SET exhibit_width = NULL WHERE ID = 9303",
     "is a hot spot without its picture or the picture's size"},
    {"FillInWithoutAnswers", 9304, "DELETE FROM fill_in_answers WHERE question = 9304",
     "has 0 accepted answer(s)"},
};

// The lambda names each instance by its case, and those names hold only letters, as GoogleTest
// requires.
INSTANTIATE_TEST_SUITE_P(PerformanceQuestions, DamagedRowsTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PerformanceQuestionsTest, AListWithAnUnknownKindIsADamagedBank) {
    sqlite::Database db = sqlite::Database::open(path);
    db.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    // The list reader throws on the row rather than skipping it.
    db.exec(QStringLiteral("UPDATE performance_questions SET kind = 'Ordering' WHERE ID = 9301"));
    EXPECT_THROW(data::performance::listQuestions(db), data::BankError);
}

// A bank made in code skips the builder's checks; the writer still refuses what the program
// could not show, and writes nothing of it.
TEST_F(PerformanceQuestionsTest, TheWriterRefusesAQuestionThatIsNotWhole) {
    // The fixture's bank already sits in dir, so the empty bank goes into a folder of its own.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("empty")));
    const QString empty =
        testing_support::makeBank(QDir(dir.path()).filePath(QStringLiteral("empty")));
    sqlite::Database db = sqlite::Database::open(empty);
    // performance[1] is question 9302, and items[2] is its third item, the "item 3" of the
    // expected message.
    auto question = testing_support::performanceFixtureContent().performance[1];
    question.items[2].target = 3;
    try {
        // When writeQuestions throws, commit is never reached.
        sqlite::Transaction transaction(db);
        data::performance::writeQuestions(db, {question});
        transaction.commit();
        ADD_FAILURE() << "the question was written";
    } catch (const data::BankError& error) {
        EXPECT_EQ(error.userMessage(),
                  QStringLiteral("Performance-based question 9302 has item 3 matched to a "
                                 "target that is not there."));
    }
    // No row in performance_questions shows the refused question left nothing behind.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM performance_questions")), 0);
}

} // namespace
