/*
 * Tests the bank builder end to end against a fixture YAML source written into a fresh temporary
 * folder. Most tests edit one source file as text, run buildBank or the command line, and check
 * the exit code, the messages and what the output file holds. The table-driven suites apply small
 * replace functions to the text and expect each problem at the line the edit marked with "#<".
 * Other tests read the written bank back through SQL and the data layer's readers, and check that
 * an existing bank is kept when a build fails or an exam is in progress.
 */
#include "BankRecipe.h"

#include "bankbuilder/BankWriter.h"
#include "bankbuilder/CommandLine.h"
#include "bankbuilder/StemSimilarity.h"
#include "data/BankError.h"
#include "data/DrillPool.h"
#include "data/Objectives.h"
#include "data/PerformanceQuestions.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using bankbuilder::ExitCode;
using testing_support::fixtureContent;
using testing_support::objectiveFixtureContent;
using testing_support::performanceFixtureContent;

// The line an edit marks with "#<" (a YAML comment) is where the problem must be reported.
const QString kMarker = QStringLiteral("#<");

// A failed open is reported but does not stop the test; the text then reads as empty.
QString readText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// An ASSERT inside a void helper returns only from the helper, so the calling test goes on after a
// failed open.
void writeText(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text.toUtf8());
}

// A missing file reads as an empty array, which is why callers check that a bank read this way is
// not empty before comparing it.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the newlines before the first "#<" to give a line number from 1, or 0 when nothing is
// marked. For "a\nb  #<\n" one newline comes before the marker, so the line is 2.
int markedLine(const QString& text) {
    const qsizetype at = text.indexOf(kMarker);
    return at < 0 ? 0 : static_cast<int>(text.left(at).count(QLatin1Char('\n'))) + 1;
}

// An edit of the fixture source: replaces the first occurrence of `from`.
std::function<void(QString&)> replace(const QString& from, const QString& to) {
    // from and to are captured by value, so the edit outlives the call. The first match alone is
    // replaced, so a text that occurs more than once in the fixture is given with enough context
    // to pick the right one.
    return [from, to](QString& text) {
        const qsizetype at = text.indexOf(from);
        ASSERT_GE(at, 0) << "the fixture source lacks: " << from.toStdString();
        text.replace(at, from.size(), to);
    };
}

// Replaces the first occurrence of `from` and marks the line it stands on.
std::function<void(QString&)> replaceMarked(const QString& from, const QString& to) {
    return [from, to](QString& text) {
        const qsizetype at = text.indexOf(from);
        ASSERT_GE(at, 0) << "the fixture source lacks: " << from.toStdString();
        text.replace(at, from.size(), to);
        // The marker is inserted before the first newline at or after the start of the
        // replacement, so it ends the line on which the replacement begins.
        text.insert(text.indexOf(QLatin1Char('\n'), at), QStringLiteral("  ") + kMarker);
    };
}

std::function<void(QString&)> both(std::function<void(QString&)> first,
                                   std::function<void(QString&)> second) {
    // first runs before second, so second sees the text as first left it; this lets one edit mark
    // a line and another remove lines elsewhere.
    return [first, second](QString& text) {
        first(text);
        second(text);
    };
}

// Categories from `from` to `to`, both included, in the YAML shape of categories.yaml;
// extraCategories(4, 10) gives seven, which with the fixture's four makes eleven.
QString extraCategories(int from, int to) {
    QString yaml;
    for (int id = from; id <= to; ++id)
        yaml += QStringLiteral("  - id: %1\n    name: Extra %1\n").arg(id);
    return yaml;
}

// A test folder holding the fixture source in bank/ and its picture in exhibits/.
class BankBuilderTest : public ::testing::Test {
protected:
    // writeFixtureSource returns the source folder inside the test folder; the output bank goes
    // straight into the test folder, beside it.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        source_ = testing_support::writeFixtureSource(dir_.path());
        output_ = QDir(dir_.path()).filePath(schema::kBankFileName);
    }

    QString folder() const { return dir_.path(); }
    // With no file named, the source folder itself; otherwise a path inside it.
    QString source(const QString& file = QString()) const {
        return file.isEmpty() ? source_ : source_ + QLatin1Char('/') + file;
    }

    // Calls the builder directly rather than through the command line; a set `expected` requires
    // every exam to have that many questions.
    bankbuilder::BuildReport build(std::optional<int> expected = std::nullopt) const {
        bankbuilder::BuildRequest request;
        request.sourceDir = source_;
        request.output = output_;
        request.source.expectedQuestions = expected;
        return bankbuilder::buildBank(request);
    }

    struct Run {
        ExitCode code;
        QString out;
        QString err;
    };
    // Runs the command line with its output and error streams going into strings, so a test can
    // look for a message without starting a process.
    Run run(const QStringList& arguments) const {
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const ExitCode code = bankbuilder::runBankBuilder(arguments, outStream, errStream);
        return {code, out, err};
    }
    QStringList sourceAndOutput() const {
        return {QStringLiteral("--source"), source_, QStringLiteral("--output"), output_};
    }

    QTemporaryDir dir_;
    QString source_;
    QString output_;
};

// ---------------------------------------------------------------------------------------
// Every problem of the source is reported with its file and line.

struct ProblemCase {
    const char* name;
    const char* file;
    std::function<void(QString&)> edit; // none: the file is removed
    QString message;                    // after "file:line: "; %FOLDER% stands for the test folder
    // Passed to build as the required number of questions per exam; unset means no number is
    // required.
    std::optional<int> expectedQuestions = std::nullopt;
    // The fixture with objectives and a pool (objectiveFixtureContent) instead of the plain one.
    bool objectives = false;
    // The fixture with performance-based questions too (performanceFixtureContent).
    bool performance = false;
};

// Lets gtest print the case by its name rather than as a dump of the struct's bytes.
void PrintTo(const ProblemCase& test, std::ostream* os) {
    *os << test.name;
}

class SourceProblemTest : public BankBuilderTest,
                          public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(SourceProblemTest, IsReportedAtItsLineAndNothingIsWritten) {
    const ProblemCase& test = GetParam();
    // performance is looked at first, so a case with both flags gets the performance fixture. The
    // rewrite comes before the path is formed, so the edit below lands in the fixture just
    // written.
    if (test.performance)
        source_ = testing_support::writeSource(folder(), performanceFixtureContent());
    else if (test.objectives)
        source_ = testing_support::writeSource(folder(), objectiveFixtureContent());
    const QString path = source(QString::fromLatin1(test.file));
    QString expected;
    // An edit must leave a marker; without one the expected line is unknown and the case stops at
    // the assert below.
    if (test.edit) {
        QString text = readText(path);
        test.edit(text);
        writeText(path, text);
        ASSERT_GT(markedLine(text), 0) << "the edit marks no line";
        // The expected report reads path, colon, marked line, colon, message: for DuplicateId,
        // "<source>/exam1.yaml:<marked line>: duplicate id 1002; ids must be unique and
        // ascending".
        expected = QStringLiteral("%1:%2: %3").arg(path).arg(markedLine(text)).arg(test.message);
    } else {
        // A removed file is reported without a line number: path, colon, message.
        ASSERT_TRUE(QFile::remove(path));
        expected = QStringLiteral("%1: %2").arg(path, test.message);
    }
    // %FOLDER% is replaced after the message is assembled, so a message that names the test
    // folder, as MissingExhibit's does, matches the real path.
    expected.replace(QStringLiteral("%FOLDER%"), folder());

    const bankbuilder::BuildReport report = build(test.expectedQuestions);

    EXPECT_EQ(report.exitCode, ExitCode::SourceProblems);
    EXPECT_TRUE(report.messages.contains(expected))
        << "expected: " << expected.toStdString() << "\nreported:\n"
        << report.messages.join(QLatin1Char('\n')).toStdString();
    // A source with problems leaves no output file at all.
    EXPECT_FALSE(QFile::exists(output_));
}

// Each edit puts "#<", a YAML comment, on the line the builder must name, so the marker changes
// nothing the parser reads. WrongQuestionCount and TestInformationDisagreesWithTheCount pass a
// required count, 5 and 71, which the fixture's six questions per exam fail. The cases flagged
// true use the objective fixture.
const ProblemCase kProblemCases[] = {
    {"DuplicateId", "exam1.yaml", replace("- id: 1005", "- id: 1002  #<"),
     "duplicate id 1002; ids must be unique and ascending"},
    {"DescendingId", "exam1.yaml", replace("- id: 1009", "- id: 1003  #<"),
     "id 1003 follows the higher id 1005; ids must be unique and ascending"},
    {"ThreeChoices", "exam1.yaml",
     both(replace("    choices:\n      - \"Choice 1002-1\"",
                  "    choices:  #<\n      - \"Choice 1002-1\""),
          replace("      - \"Choice 1002-4\"\n", "")),
     "choices must be a list of exactly 4, not 3"},
    {"EmptyChoice", "exam1.yaml", replace("- \"Choice 1002-3\"", "- \"\"  #<"),
     "choice 3 is empty"},
    {"NoCorrectChoice", "exam2.yaml",
     replace("2002-4\"\n    correct: [1, 3]", "2002-4\"\n    correct: []  #<"),
     "no correct choice; at least one is required"},
    {"TwoCorrectOnSingleAnswer", "exam1.yaml",
     replace("1001-4\"\n    correct: [2]", "1001-4\"\n    correct: [2, 3]  #<"),
     "a single_answer question has exactly one correct choice, not 2"},
    {"CorrectPositionOutOfRange", "exam1.yaml",
     replace("1020-4\"\n    correct: [3]", "1020-4\"\n    correct: [5]  #<"),
     "correct holds '5', not a choice position 1 to 4"},
    {"CategoryOutOfRange", "exam3.yaml",
     replace("- id: 3002\n    category: 1", "- id: 3002\n    category: 4  #<"),
     "category 4 is out of range 0 to 3"},
    {"NoCategories", "categories.yaml",
     [](QString& text) {
         // Cuts the file at the categories key and ends it with an empty list, so none of the
         // fixture's categories remain.
         const qsizetype at = text.indexOf(QStringLiteral("categories:\n"));
         ASSERT_GE(at, 0);
         text = text.left(at) + QStringLiteral("categories: []  #<\n");
     },
     "0 categories given; a bank holds 1 to 10"},
    {"ElevenCategories", "categories.yaml",
     [](QString& text) {
         // Marks the categories key and appends seven categories to the fixture's four: eleven,
         // one over the limit of ten.
         replace("categories:\n", "categories:  #<\n")(text);
         text += extraCategories(4, 10);
     },
     "11 categories given; a bank holds 1 to 10"},
    {"CategoryIdOutOfOrder", "categories.yaml", replace("- id: 2\n", "- id: 5  #<\n"),
     "category id 5 is out of order: expected 2 (ids run 0 to n-1 in order)"},
    {"MissingExhibit", "exam2.yaml",
     replace("exhibit: exhibits/fixture-exhibit.png", "exhibit: exhibits/missing.png  #<"),
     "exhibit exhibits/missing.png does not exist (looked for %FOLDER%/exhibits/missing.png)"},
    {"WrongQuestionCount", "exam3.yaml", replace("questions:\n", "questions:  #<\n"),
     "6 questions given; the exam must have 5", 5},
    {"TestInformationDisagreesWithTheCount", "categories.yaml",
     replace("number_of_questions: 6", "number_of_questions: 6  #<"),
     "number_of_questions is 6, but every exam must have 71", 71},
    {"OtherTypeWithoutPermission", "exam1.yaml",
     both(replace("any_question_type: true\n", ""),
          replace("type: \"Single_answer\"", "type: \"Single_answer\"  #<")),
     "type 'Single_answer' must be single_answer or multiple_answer (any_question_type: true "
     "allows other values)"},
    {"MisspeltKey", "exam3.yaml", replace("    exhibit: exhibits", "    exibit: exhibits  #<"),
     "unknown key 'exibit'"},
    {"MissingKey", "exam1.yaml",
     both(replace("- id: 1012", "- id: 1012  #<"),
          replace("    explanation: |\n      Explanation 1012.\n      See the choices.\n", "")),
     "missing key 'explanation'"},
    {"ExamNumberDisagreesWithFileName", "exam2.yaml", replace("exam: 2", "exam: 3  #<"),
     "exam 3 does not match the file name exam2.yaml"},
    {"YamlSyntaxError", "exam2.yaml",
     replace("question: \"Question 2005\"", "question: Question: 2005  #<"),
     "YAML syntax error: illegal map value"},
    {"MissingExamFile", "exam3.yaml", nullptr, "the file does not exist"},
    // Objectives and the pool.
    {"ObjectiveNotListed", "exam1.yaml", replace("objective: \"1.1\"", "objective: \"1.9\"  #<"),
     "objective '1.9' does not exist: categories.yaml does not list it", std::nullopt, true},
    {"ObjectiveWithoutAnyListed", "exam1.yaml",
     replace("- id: 1001\n    category: 0\n",
             "- id: 1001\n    category: 0\n    objective: \"1.1\"  #<\n"),
     "objective '1.1' does not exist: categories.yaml does not list it"},
    {"ObjectiveOfAnotherCategory", "exam1.yaml",
     replace("objective: \"2.1\"", "objective: \"3.1\"  #<"),
     "objective '3.1' belongs to category 2, not to the question's category 1", std::nullopt, true},
    {"QuestionWithoutObjective", "exam2.yaml",
     replace("- id: 2009\n    category: 2\n    objective: \"3.1\"\n",
             "- id: 2009  #<\n    category: 2\n"),
     "the question has no objective; every question needs 'objective' with a number that "
     "categories.yaml lists",
     std::nullopt, true},
    {"PoolQuestionWithoutObjective", "pool.yaml",
     replace("- id: 9002\n    category: 3\n    objective: \"4.1\"\n",
             "- id: 9002  #<\n    category: 3\n"),
     "the question has no objective; every question needs 'objective' with a number that "
     "categories.yaml lists",
     std::nullopt, true},
    {"ObjectiveWithTooFewQuestions", "categories.yaml",
     replace("        title: \"Fixture procedures\"\n",
             "        title: \"Fixture procedures\"\n      - number: \"4.2\"  #<\n"
             "        title: \"Nothing asks this\"\n"),
     "objective '4.2' has 0 question(s) over the exams and the pool; every objective needs at "
     "least 4",
     std::nullopt, true},
    {"ObjectiveNumberOfAnotherCategory", "categories.yaml",
     replace("number: \"2.1\"", "number: \"3.5\"  #<"),
     "objective '3.5' stands under category 1; its number must start with 2.", std::nullopt, true},
    {"PoolIdOutOfRange", "pool.yaml", replace("- id: 9004", "- id: 9300  #<"),
     "id 9300 is out of range 9001 to 9299", std::nullopt, true},
    {"PoolNotSaidSo", "pool.yaml", replace("pool: true", "pool: false  #<"), "pool must be true",
     std::nullopt, true},
};

// The case name becomes the test's name, so each must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(BankBuilder, SourceProblemTest, ::testing::ValuesIn(kProblemCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A problem of performance.yaml, in the fixture with performance-based questions.
ProblemCase performanceCase(const char* name, std::function<void(QString&)> edit, QString message) {
    // Both flags are set; performance is the one the test checks first, so each of these cases
    // runs on performanceFixtureContent.
    return {name, "performance.yaml", std::move(edit), std::move(message), std::nullopt, true,
            true};
}

// The region cases rest on a 200 x 100 picture: a rect [140, 10, 61, 40] ends at x 201, while the
// fixture's width of 50 ends at 190. [59, 49, 50, 40] meets the left box [10, 10, 50, 40] in the
// square from (59, 49) to (60, 50). The case with %2 in a region name checks that the name reaches
// the message as given and is not taken for a placeholder.
const ProblemCase kPerformanceProblemCases[] = {
    performanceCase("NotSaidSo", replace("performance: true", "performance: false  #<"),
                    "performance must be true"),
    performanceCase("IdOutOfRange", replace("- id: 9302", "- id: 9300  #<"),
                    "id 9300 is out of range 9301 to 9699"),
    performanceCase("IdsDescend", replace("- id: 9303", "- id: 9301  #<"),
                    "duplicate id 9301; ids must be unique and ascending"),
    performanceCase("UnknownType", replace("type: ordering", "type: drag_and_drop  #<"),
                    "type 'drag_and_drop' must be ordering, matching, hot_spot or fill_in"),
    performanceCase("KeyOfAnotherKind",
                    replace("      - \"Fixture step 4\"\n",
                            "      - \"Fixture step 4\"\n    answers: [\"x\"]  #<\n"),
                    "key 'answers' does not belong to an ordering question"),
    performanceCase("WithoutObjective",
                    replace("- id: 9304\n    category: 3\n    objective: \"4.1\"\n",
                            "- id: 9304  #<\n    category: 3\n"),
                    "the question has no objective; every question needs 'objective' with a "
                    "number that categories.yaml lists"),
    performanceCase("ObjectiveOfAnotherCategory",
                    replace("objective: \"1.1\"\n    type: ordering",
                            "objective: \"2.1\"  #<\n    type: ordering"),
                    "objective '2.1' belongs to category 1, not to the question's category 0"),
    // Ordering: 3 to 8 unique steps.
    performanceCase("TwoSteps",
                    both(replace("    steps:\n", "    steps:  #<\n"),
                         replace("      - \"Fixture step 3\"\n      - \"Fixture step 4\"\n", "")),
                    "2 steps given; an ordering question has 3 to 8"),
    performanceCase("NineSteps",
                    both(replace("    steps:\n", "    steps:  #<\n"),
                         replace("      - \"Fixture step 4\"\n",
                                 "      - \"Fixture step 4\"\n      - \"5\"\n      - \"6\"\n"
                                 "      - \"7\"\n      - \"8\"\n      - \"9\"\n")),
                    "9 steps given; an ordering question has 3 to 8"),
    performanceCase("RepeatedStep", replace("- \"Fixture step 3\"", "- \" fixture STEP 1\"  #<"),
                    "step 3 repeats step 1"),
    performanceCase("EmptyStep", replace("- \"Fixture step 2\"", "- \"\"  #<"), "step 2 is empty"),
    performanceCase("StepsNotAList",
                    replace("    steps:\n      - \"Fixture step 1\"\n      - \"Fixture step 2\"\n"
                            "      - \"Fixture step 3\"\n      - \"Fixture step 4\"\n",
                            "    steps: one  #<\n"),
                    "steps must be a list of 3 to 8 texts"),
    // Matching: 3 to 8 items, each with exactly one right target among the targets.
    performanceCase("ItemWithoutTarget",
                    replace("{item: \"Item 3\", target: \"Target 1\"}", "{item: \"Item 3\"}  #<"),
                    "item 'Item 3' has no right target; every item has exactly one"),
    performanceCase("ItemWithTwoTargets",
                    replace("{item: \"Item 3\", target: \"Target 1\"}",
                            "{item: \"Item 3\", target: [\"Target 1\", \"Target 3\"]}  #<"),
                    "item 'Item 3' has 2 right targets; every item has exactly one"),
    performanceCase("ItemWithUnlistedTarget",
                    replace("{item: \"Item 3\", target: \"Target 1\"}",
                            "{item: \"Item 3\", target: \"Target 9\"}  #<"),
                    "item 'Item 3' names target 'Target 9', which targets does not list"),
    performanceCase("TwoItems",
                    both(replace("    items:\n", "    items:  #<\n"),
                         replace("      - {item: \"Item 3\", target: \"Target 1\"}\n", "")),
                    "2 items given; a matching question has 3 to 8"),
    performanceCase("RepeatedItem",
                    replace("{item: \"Item 2\", target: \"Target 2\"}",
                            "{item: \"item 1\", target: \"Target 2\"}  #<"),
                    "item 'item 1' is given twice"),
    performanceCase("RepeatedTarget", replace("- \"Target 3\"", "- \"Target 1\"  #<"),
                    "target 3 repeats target 1"),
    performanceCase("OneTarget",
                    both(replace("    targets:\n", "    targets:  #<\n"),
                         replace("      - \"Target 2\"\n      - \"Target 3\"\n", "")),
                    "1 target given; a matching question has 2 to 10"),
    // Hot spot: named regions inside the picture, at least one right.
    performanceCase("RegionOutsideThePicture",
                    replaceMarked("rect: [140, 10, 50, 40]", "rect: [140, 10, 61, 40]"),
                    "region 'Right box' reaches outside the picture, which is 200 x 100"),
    performanceCase("OutsideThePictureWithAPercentSignInItsName",
                    replaceMarked("{name: \"Right box\", rect: [140, 10, 50, 40]",
                                  "{name: \"Box %2 at 100%\", rect: [140, 10, 61, 40]"),
                    "region 'Box %2 at 100%' reaches outside the picture, which is 200 x 100"),
    performanceCase("CornerOutsideThePicture", replaceMarked("[100, 60]", "[100, -1]"),
                    "region 'Triangle' reaches outside the picture, which is 200 x 100"),
    performanceCase("NoRightRegion",
                    both(replace("    regions:\n", "    regions:  #<\n"),
                         both(replace("rect: [10, 10, 50, 40], correct: true",
                                      "rect: [10, 10, 50, 40], correct: false"),
                              replace("[100, 60]], correct: true", "[100, 60]]"))),
                    "no region is correct; a hot_spot question needs at least one with correct: "
                    "true"),
    performanceCase("UnnamedRegion", replaceMarked("{name: \"Right box\"", "{name: \"  \""),
                    "name is empty"),
    performanceCase("RegionNameGivenTwice",
                    replaceMarked("{name: \"Right box\"", "{name: \"LEFT BOX\""),
                    "region name 'LEFT BOX' is given twice"),
    performanceCase("OverlappingRegions",
                    replaceMarked("rect: [140, 10, 50, 40]", "rect: [59, 49, 50, 40]"),
                    "region 'Right box' overlaps region 'Left box'"),
    performanceCase("SelfCrossingPolygon",
                    replaceMarked("[[80, 90], [120, 90], [100, 60]]",
                                  "[[80, 90], [120, 60], [120, 90], [80, 60]]"),
                    "polygon of region 'Triangle' crosses or touches itself, or has no area"),
    performanceCase("RegionWithTwoShapes",
                    replaceMarked("{name: \"Right box\", rect: [140, 10, 50, 40]",
                                  "{name: \"Right box\", polygon: [[0, 0], [1, 0], [0, 1]], "
                                  "rect: [140, 10, 50, 40]"),
                    "region 'Right box' gives both rect and polygon; give one"),
    performanceCase("RectOfThreeNumbers",
                    replaceMarked("rect: [140, 10, 50, 40]", "rect: [140, 10, 50]"),
                    "rect of region 'Right box' must be [x, y, width, height] in whole numbers"),
    performanceCase("RectWithoutWidth",
                    replaceMarked("rect: [140, 10, 50, 40]", "rect: [140, 10, 0, 40]"),
                    "rect of region 'Right box' needs a width and a height above 0"),
    performanceCase("PolygonOfTwoCorners",
                    replaceMarked("[[80, 90], [120, 90], [100, 60]]", "[[80, 90], [120, 90]]"),
                    "polygon of region 'Triangle' must be a list of 3 to 32 corners, each [x, y] "
                    "in whole numbers"),
    performanceCase("HotSpotWithoutExhibit",
                    both(replace("- id: 9303", "- id: 9303  #<"),
                         replace("    exhibit: exhibits/fixture-hot-spot.svg\n", "")),
                    "a hot_spot question needs an exhibit: the picture its regions lie on"),
    performanceCase(
        "ExhibitThatIsNoPicture",
        replaceMarked("exhibit: exhibits/fixture-hot-spot.svg", "exhibit: bank/categories.yaml"),
        "exhibit bank/categories.yaml is not a picture that can be read"),
    // Fill-in: at least one accepted answer, none the same as another as compared.
    performanceCase(
        "NoAcceptedAnswer",
        both(replace("    answers:\n", "    answers: []  #<\n"),
             replace("      - \"ipconfig /flushdns\"\n      - \"ipconfig -flushdns\"\n", "")),
        "0 accepted answers given; a fill_in question has 1 to 10"),
    performanceCase("AnswerRepeatedWithoutCase",
                    replace("- \"ipconfig -flushdns\"", "- \" IPCONFIG /FLUSHDNS\"  #<"),
                    "accepted answer 2 repeats accepted answer 1"),
    performanceCase("BlankAnswer", replace("- \"ipconfig -flushdns\"", "- \"   \"  #<"),
                    "accepted answer 2 is empty"),
};

// The same test body runs on the performance cases under a suite prefix of their own, so their
// names cannot clash with those above.
INSTANTIATE_TEST_SUITE_P(Performance, SourceProblemTest,
                         ::testing::ValuesIn(kPerformanceProblemCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Three files get one problem each; all three must be reported in one run, so the builder goes on
// after the first problem. They must come in the order categories.yaml, exam1.yaml, exam3.yaml,
// whatever the order of the edits.
TEST_F(BankBuilderTest, ReportsEveryProblemOfEveryFileInOneRun) {
    // These edits carry no marker: only the count, the file-and-line shape and the order of the
    // messages are checked.
    for (const auto& [file, edit] :
         {std::pair{"exam1.yaml", replace("- \"Choice 1009-2\"", "- \"\"")},
          std::pair{"exam3.yaml", replace("- id: 3020", "- id: 3001")},
          std::pair{"categories.yaml", replace("name: \"Security\"", "name: \"\"")}}) {
        QString text = readText(source(QString::fromLatin1(file)));
        edit(text);
        writeText(source(QString::fromLatin1(file)), text);
    }

    const bankbuilder::BuildReport report = build();

    ASSERT_EQ(report.messages.size(), 3) << report.messages.join(QLatin1Char('\n')).toStdString();
    // Requires a line number of 1 or more with no leading zero after the file name.
    const QRegularExpression located(QStringLiteral("^.+\\.yaml:[1-9][0-9]*: .+$"));
    for (const QString& message : report.messages)
        EXPECT_TRUE(located.match(message).hasMatch()) << message.toStdString();
    EXPECT_TRUE(report.messages[0].startsWith(source(QStringLiteral("categories.yaml"))));
    EXPECT_TRUE(report.messages[1].endsWith(QStringLiteral("choice 2 is empty")));
    EXPECT_TRUE(report.messages[2].contains(QStringLiteral("duplicate id 3001")));
}

// ---------------------------------------------------------------------------------------
// What a successful build writes.

QVariant column(sqlite::Statement& row, const char* name) {
    for (int i = 0; i < row.columnCount(); ++i) {
        if (row.columnName(i) == QLatin1String(name))
            return row.value(i);
    }
    ADD_FAILURE() << "no column " << name;
    return {};
}

// Compares an exam's answer key or answer sheet table, in stored order, with the bank.
void expectExamTable(sqlite::Database& db, const bankbuilder::Bank& bank, int exam, bool sheet) {
    const QString table = sheet ? schema::answerSheetTable(exam) : schema::answerKeyTable(exam);
    SCOPED_TRACE(table.toStdString());
    // Without ORDER BY the rows come back as stored, and they must follow the source's questions
    // one for one.
    sqlite::Statement row = db.prepare(QStringLiteral("SELECT * FROM %1").arg(table));
    // exams is indexed from 0, so exam 1 is exams[0].
    for (const bankbuilder::Question& q : bank.exams[static_cast<size_t>(exam - 1)]) {
        ASSERT_TRUE(row.step()) << "missing question " << q.id;
        SCOPED_TRACE(q.id);
        EXPECT_EQ(column(row, "ID").toInt(), q.id);
        EXPECT_EQ(column(row, "question").toString(), q.question);
        for (int n = 1; n <= 4; ++n) {
            const auto index = static_cast<size_t>(n - 1);
            const QByteArray answer = "answer" + QByteArray::number(n);
            const QByteArray mark = "correctanswer" + QByteArray::number(n);
            EXPECT_EQ(column(row, answer.constData()).toString(), q.choices[index]);
            // The sheet stores 0 in every mark, the candidate having marked nothing yet; the key
            // stores each correct flag as an integer.
            EXPECT_EQ(column(row, mark.constData()).toInt(), sheet ? 0 : int(q.correct[index]));
        }
        EXPECT_EQ(column(row, "explanation").toString(), q.explanation);
        EXPECT_EQ(column(row, "question_type").toString(), q.type);
        const QVariant diagram = column(row, "diagram1");
        // A question without an exhibit stores NULL rather than an empty text; one with an exhibit
        // stores its path as text.
        EXPECT_EQ(diagram.isNull(), !q.exhibit.has_value());
        if (q.exhibit) {
            EXPECT_EQ(diagram.typeId(), QMetaType::QString);
            EXPECT_EQ(diagram.toString(), *q.exhibit);
        }
        if (sheet) {
            EXPECT_EQ(column(row, "catid").toInt(), q.category);
            // The category number is used as an index into bank.categories, which holds because
            // category ids run 0 to n-1 in order.
            EXPECT_EQ(column(row, "cat_desc").toString(),
                      bank.categories[static_cast<size_t>(q.category)].name);
        }
    }
    EXPECT_FALSE(row.step()) << "more rows than questions";
}

void expectStoredBank(const QString& path, const bankbuilder::Bank& bank) {
    sqlite::Database db = sqlite::Database::open(path);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The written bank must be in WAL journal mode.
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    for (int exam = 1; exam <= bankbuilder::kExamCount; ++exam) {
        expectExamTable(db, bank, exam, false);
        expectExamTable(db, bank, exam, true);
    }

    // cat must hold exactly the categories, in order, with sl_no holding each category's id.
    sqlite::Statement cat = db.prepare(QStringLiteral("SELECT sl_no, cat_desc FROM cat"));
    for (const bankbuilder::Category& category : bank.categories) {
        ASSERT_TRUE(cat.step());
        EXPECT_EQ(cat.value(0).toInt(), category.id);
        EXPECT_EQ(cat.value(1).toString(), category.name);
    }
    EXPECT_FALSE(cat.step());

    sqlite::Statement info = db.prepare(
        QStringLiteral("SELECT test_name, author_name, copyright_date, test_description, "
                       "test_disclaimer, number_of_questions FROM [Test Information]"));
    ASSERT_TRUE(info.step());
    EXPECT_EQ(info.value(0).toString(), bank.information.testName);
    EXPECT_EQ(info.value(1).toString(), bank.information.authorName);
    EXPECT_EQ(info.value(2).toString(), bank.information.copyrightDate);
    EXPECT_EQ(info.value(3).toString(), bank.information.description);
    EXPECT_EQ(info.value(4).toString(), bank.information.disclaimer);
    EXPECT_EQ(info.value(5).toInt(), bank.information.numberOfQuestions);
    EXPECT_FALSE(info.step()) << "Test Information holds one row";

    // The tables that a session or a finished exam fills start empty in a freshly built bank.
    for (const char* table : {"tblRandom", "showans", "cat_scores"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))), 0)
            << table;
}

TEST_F(BankBuilderTest, WritesTheFixtureBankAsItsSourceSays) {
    // 6 is the fixture's number of questions in every exam.
    const bankbuilder::BuildReport report = build(6);
    ASSERT_EQ(report.exitCode, ExitCode::Built) << report.messages.join('\n').toStdString();
    expectStoredBank(output_, fixtureContent());
}

// The fixture's irregular shapes are checked straight in the stored tables: IDs with gaps, a
// question without a diagram, five question types in one table, a category with no questions in
// one exam, and an exhibit that loads as a picture.
TEST_F(BankBuilderTest, FixtureBankHasItsIrregularities) {
    const QString path =
        testing_support::makeBank(folder(), testing_support::BankRecipe::fixture());
    sqlite::Database db = sqlite::Database::open(path);
    // Checked here in SQL rather than through fixtureContent(), which describes them.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(ID) FROM IIS_Exam1")).toString(),
              QStringLiteral("1001,1002,1005,1009,1012,1020"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM IIS_Exam22 WHERE diagram1 IS NULL")),
              1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(DISTINCT question_type) FROM IIS_Exam33")), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM IIS_Exam3 WHERE catid = 3")), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM cat")), 4);
    const QString exhibit =
        db.scalar(QStringLiteral("SELECT diagram1 FROM IIS_Exam2 WHERE ID = 2001")).toString();
    // diagram1 holds a path relative to the folder the bank is in, so it is resolved against the
    // test folder.
    EXPECT_FALSE(QImage(QDir(folder()).filePath(exhibit)).isNull()) << exhibit.toStdString();
}

TEST_F(BankBuilderTest, GeneratedBankHasTheAskedSize) {
    const QString path =
        testing_support::makeBank(folder(), testing_support::BankRecipe::generated(71, 10));
    const bankbuilder::Bank content = testing_support::generatedContent(71, 10);
    // exams[1] is exam 2; its IDs start at 200001, so the 71st question is 200071.
    ASSERT_EQ(content.exams[1].size(), 71u);
    EXPECT_EQ(content.exams[1].front().id, 200001);
    EXPECT_EQ(content.exams[1].back().id, 200071);
    expectStoredBank(path, content);
}

// Without the flag a missing exam file is a source problem; with it the exam's two tables are
// created empty while the other exams keep their six questions.
TEST_F(BankBuilderTest, MissingExamsAreAllowedOnlyWhenAsked) {
    ASSERT_TRUE(QFile::remove(source(QStringLiteral("exam2.yaml"))));
    EXPECT_EQ(run(sourceAndOutput()).code, ExitCode::SourceProblems);

    const Run allowed = run(sourceAndOutput() << QStringLiteral("--allow-missing-exams"));
    ASSERT_EQ(allowed.code, ExitCode::Built) << allowed.err.toStdString();
    sqlite::Database db = sqlite::Database::open(output_);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM IIS_Exam22")), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM IIS_Exam2")), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM IIS_Exam3")), 6);
}

// ---------------------------------------------------------------------------------------
// Objectives, the pool and stems that are too alike.

int lineOf(const QString& text, const QString& what) {
    const qsizetype at = text.indexOf(what);
    EXPECT_GE(at, 0) << what.toStdString();
    return static_cast<int>(text.left(at).count(QLatin1Char('\n'))) + 1;
}

TEST_F(BankBuilderTest, WritesObjectivesAndThePoolInTablesOfTheirOwn) {
    const bankbuilder::Bank content = objectiveFixtureContent();
    source_ = testing_support::writeSource(folder(), content);

    const bankbuilder::BuildReport report = build(6);

    ASSERT_EQ(report.exitCode, ExitCode::Built) << report.messages.join('\n').toStdString();
    EXPECT_TRUE(report.messages.value(0).endsWith(
        QStringLiteral("4 categories, 4 objectives, a pool of 4 questions.")))
        << report.messages.join('\n').toStdString();
    // The exams' tables are what the same exams without objectives give.
    expectStoredBank(output_, fixtureContent());
    sqlite::Database db = sqlite::Database::open(output_);
    // group_concat joins the objective rows as number=category:title, separated by '|', in stored
    // order.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(number || '=' || category || ':' || "
                                       "title, '|') FROM objectives"))
                  .toString(),
              QStringLiteral("1.1=0:Fixture hardware|2.1=1:Fixture networking|"
                             "3.1=2:Fixture security|4.1=3:Fixture procedures"));
    // question_objectives holds the 18 exam questions' tags (three exams of six); the catalogue
    // below counts 22 because it adds the pool's four.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM question_objectives")), 18);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT objective FROM question_objectives WHERE exam = 3 "
                                       "AND ID = 3012")),
              QStringLiteral("2.1"));
    // Each pool row concatenated as ID, stem, the four marks as one string (1000 being choice 1
    // correct), category and objective.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(ID || ':' || question || ':' || "
                                       "correctanswer1 || correctanswer2 || correctanswer3 || "
                                       "correctanswer4 || ':' || catid || ':' || objective, '|') "
                                       "FROM pool_questions"))
                  .toString(),
              QStringLiteral("9001:Question 9001:1000:3:4.1|9002:Question 9002:1000:3:4.1|"
                             "9003:Question 9003:1000:3:4.1|9004:Question 9004:1000:3:4.1"));

    // The data layer's reading of them.
    const auto catalogue = data::objectives::readCatalogue(db);
    ASSERT_EQ(catalogue.objectives.size(), 4u);
    EXPECT_EQ(catalogue.questionObjective.size(), 22u);
    ASSERT_NE(catalogue.of(2, 2012), nullptr);
    EXPECT_EQ(catalogue.of(2, 2012)->title, QStringLiteral("Fixture networking"));
    ASSERT_NE(catalogue.of(data::objectives::kPoolExam, 9003), nullptr);
    EXPECT_EQ(catalogue.of(data::objectives::kPoolExam, 9003)->number, QStringLiteral("4.1"));
    // The catalogue is keyed by exam and ID together, so a pool ID looked up under exam 1 is not
    // found.
    EXPECT_EQ(catalogue.of(1, 9003), nullptr);
    const auto one = data::objectives::objectiveOf(db, 1, 1020);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->number, QStringLiteral("3.1"));
    EXPECT_EQ(one->category, 2);
    EXPECT_EQ(one->title, QStringLiteral("Fixture security"));
    // Exam 1 holds no question 1003, so the lookup gives nothing instead of failing.
    EXPECT_FALSE(data::objectives::objectiveOf(db, 1, 1003).has_value());
}

// A plain fixture bank still has the objective tables, empty; dropping them shows that the readers
// take missing tables as no objectives rather than failing.
TEST_F(BankBuilderTest, ABankWithoutObjectiveTablesHasNoObjectives) {
    testing_support::makeBank(folder(), testing_support::BankRecipe::fixture());
    sqlite::Database db = sqlite::Database::open(output_);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM objectives")), 0);
    for (const char* table : {"objectives", "question_objectives", "pool_questions"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    EXPECT_TRUE(data::objectives::readCatalogue(db).objectives.empty());
    EXPECT_FALSE(data::objectives::objectiveOf(db, 1, 1001).has_value());
}

// ---------------------------------------------------------------------------------------
// Performance-based questions.

void expectSameQuestion(const data::performance::Question& stored,
                        const data::performance::Question& source) {
    SCOPED_TRACE(source.id);
    EXPECT_EQ(stored.id, source.id);
    EXPECT_EQ(stored.kind, source.kind);
    EXPECT_EQ(stored.category, source.category);
    EXPECT_EQ(stored.objective, source.objective);
    EXPECT_EQ(stored.question, source.question);
    EXPECT_EQ(stored.explanation, source.explanation);
    EXPECT_EQ(stored.exhibit, source.exhibit);
    EXPECT_EQ(stored.exhibitSize, source.exhibitSize);
    EXPECT_EQ(stored.steps, source.steps);
    EXPECT_EQ(stored.targets, source.targets);
    ASSERT_EQ(stored.items.size(), source.items.size());
    for (std::size_t i = 0; i < source.items.size(); ++i) {
        EXPECT_EQ(stored.items[i].text, source.items[i].text);
        EXPECT_EQ(stored.items[i].target, source.items[i].target);
    }
    ASSERT_EQ(stored.regions.size(), source.regions.size());
    for (std::size_t i = 0; i < source.regions.size(); ++i) {
        EXPECT_EQ(stored.regions[i].name, source.regions[i].name);
        EXPECT_EQ(stored.regions[i].shape, source.regions[i].shape);
        EXPECT_EQ(stored.regions[i].points, source.regions[i].points);
        EXPECT_EQ(stored.regions[i].correct, source.regions[i].correct);
    }
    EXPECT_EQ(stored.answers, source.answers);
    EXPECT_EQ(stored.ignoreCase, source.ignoreCase);
}

TEST_F(BankBuilderTest, WritesPerformanceQuestionsInTablesOfTheirOwn) {
    const bankbuilder::Bank content = performanceFixtureContent();
    source_ = testing_support::writeSource(folder(), content);

    const bankbuilder::BuildReport report = build(6);

    ASSERT_EQ(report.exitCode, ExitCode::Built) << report.messages.join('\n').toStdString();
    EXPECT_TRUE(report.messages.value(0).endsWith(
        QStringLiteral("a pool of 4 questions, 4 performance-based questions.")))
        << report.messages.join('\n').toStdString();
    // The exams' tables are what the same exams without them give.
    expectStoredBank(output_, fixtureContent());
    sqlite::Database db = sqlite::Database::open(output_);
    // What the source says, read back through the data layer, the picture's size included.
    for (const data::performance::Question& question : content.performance) {
        const auto stored = data::performance::readQuestion(db, question.id);
        ASSERT_TRUE(stored.has_value()) << question.id;
        expectSameQuestion(*stored, question);
    }
    // 9305 is past the fixture's four performance questions, so nothing is read for it.
    EXPECT_FALSE(data::performance::readQuestion(db, 9305).has_value());
    // The drill's data layer names them as the practice pool's, with category and objective.
    const auto listed = drillpool::performanceQuestions(db);
    ASSERT_EQ(listed.size(), 4u);
    const auto catalogue = data::objectives::readCatalogue(db);
    // listed is compared by position with content.performance, so the reader must return the
    // questions in source order.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const data::performance::Question& question = content.performance[i];
        EXPECT_EQ(listed[i].exam, drillpool::kPracticePool);
        EXPECT_EQ(listed[i].id, question.id);
        EXPECT_EQ(listed[i].category, question.category);
        ASSERT_NE(catalogue.of(listed[i].exam, listed[i].id), nullptr) << question.id;
        EXPECT_EQ(catalogue.of(listed[i].exam, listed[i].id)->number, question.objective);
        EXPECT_TRUE(data::performance::isPerformanceQuestion(listed[i].exam, listed[i].id));
    }
    EXPECT_EQ(data::objectives::objectiveOf(db, 0, 9303)->title,
              QStringLiteral("Fixture security"));
    // The drill's own pool and the exams know nothing of them.
    const drillpool::Pool pool = drillpool::readPool(db);
    // The drill's pool holds the three exams' six questions each plus the pool's four; the
    // performance questions are not among them.
    EXPECT_EQ(pool.questions.size(), 18u + 4u);
    // A pool question is no performance question, and a performance ID under an exam number other
    // than the pool's is not one either.
    EXPECT_FALSE(data::performance::isPerformanceQuestion(0, 9004));
    EXPECT_FALSE(data::performance::isPerformanceQuestion(1, 9301));
}

// A pool question fewer leaves objective "4.1" three; a fill-in question makes it four again.
TEST_F(BankBuilderTest, PerformanceQuestionsCountTowardsTheirObjective) {
    // The removed pool question leaves objective 4.1 with three questions; the fill-in question
    // added from the performance fixture carries 4.1, making four, the minimum, so the build
    // succeeds.
    bankbuilder::Bank content = objectiveFixtureContent();
    content.pool.pop_back();
    const bankbuilder::Bank performance = performanceFixtureContent();
    content.performance.push_back(performance.performance.back());
    ASSERT_EQ(content.performance.back().objective, QStringLiteral("4.1"));
    source_ = testing_support::writeSource(folder(), content);

    const Run built = run(sourceAndOutput());

    EXPECT_EQ(built.code, ExitCode::Built) << built.err.toStdString();
}

TEST_F(BankBuilderTest, APerformanceStemTooCloseToAPoolStemIsRefused) {
    bankbuilder::Bank content = performanceFixtureContent();
    // Copying a pool stem word for word makes every triple shared, far above the limit.
    content.performance[0].question = content.pool[1].question;
    source_ = testing_support::writeSource(folder(), content);
    const QString performance = source(QStringLiteral("performance.yaml"));
    // The problem must be reported at the line of the copied stem in performance.yaml.
    const int line = lineOf(readText(performance), QStringLiteral("question: \"Question 9002\""));

    const Run refused = run(sourceAndOutput());

    EXPECT_EQ(refused.code, ExitCode::SourceProblems);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("%1:%2: the stem is too close to that of "
                                                    "question 9002")
                                         .arg(performance)
                                         .arg(line)))
        << refused.err.toStdString();
}

// Without ignore_case the answers are compared with their case, so answers that differ only
// in case are different answers.
TEST_F(BankBuilderTest, FillInAnswersDifferingInCaseAreTwoWhenCaseCounts) {
    bankbuilder::Bank content = performanceFixtureContent();
    data::performance::Question& fillIn = content.performance.back();
    // With case counting, the two answers differ only in case and are accepted as two answers,
    // stored as given.
    fillIn.ignoreCase = false;
    fillIn.answers = {QStringLiteral("chmod u+x run.sh"), QStringLiteral("CHMOD U+X run.sh")};
    source_ = testing_support::writeSource(folder(), content);

    const Run built = run(sourceAndOutput());

    ASSERT_EQ(built.code, ExitCode::Built) << built.err.toStdString();
    sqlite::Database db = sqlite::Database::open(output_);
    const auto stored = data::performance::readQuestion(db, fillIn.id);
    ASSERT_TRUE(stored.has_value());
    expectSameQuestion(*stored, fillIn);
}

TEST_F(BankBuilderTest, EveryObjectiveNeedsItsMinimumOverTheExamsAndThePool) {
    bankbuilder::Bank content = objectiveFixtureContent();
    content.pool.pop_back(); // "4.1" keeps three questions, all in the pool
    source_ = testing_support::writeSource(folder(), content);
    // The objective's problem is reported on the line that lists the objective in categories.yaml,
    // not at any question.
    const int line = lineOf(readText(source(QStringLiteral("categories.yaml"))),
                            QStringLiteral("number: \"4.1\""));

    const Run refused = run(sourceAndOutput());

    EXPECT_EQ(refused.code, ExitCode::SourceProblems);
    EXPECT_TRUE(refused.err.contains(
        QStringLiteral("%1:%2: objective '4.1' has 3 question(s) over the exams and the pool; "
                       "every objective needs at least 4")
            .arg(source(QStringLiteral("categories.yaml")))
            .arg(line)))
        << refused.err.toStdString();
    // Lowering the minimum to three makes the same source build.
    const Run lowered =
        run(sourceAndOutput() << QStringLiteral("--objective-minimum") << QStringLiteral("3"));
    EXPECT_EQ(lowered.code, ExitCode::Built) << lowered.err.toStdString();
}

// A pool question whose stem repeats an exam question's with one word changed.
TEST_F(BankBuilderTest, AStemTooCloseToAnotherIsReportedWhereTheLaterOneStands) {
    // The stem has 25 words, so 23 triples. Changing the ninth word changes the 3 triples that
    // contain it: 20 shared out of a union of 26, which is 77%.
    const QString stem = QStringLiteral(
        "A technician is ordering memory upgrades for a thin laptop and a mini PC. Which memory "
        "module form factor do these small systems typically use?");
    bankbuilder::Bank content = objectiveFixtureContent();
    content.exams[0][1].question = stem; // 1002
    content.pool[2].question =
        QString(stem).replace(QStringLiteral("thin"), QStringLiteral("small")); // 9003
    source_ = testing_support::writeSource(folder(), content);
    const int examLine = lineOf(readText(source(QStringLiteral("exam1.yaml"))),
                                QStringLiteral("question: \"A technician"));
    const int poolLine = lineOf(readText(source(QStringLiteral("pool.yaml"))),
                                QStringLiteral("question: \"A technician"));

    const bankbuilder::BuildReport report = build();

    EXPECT_EQ(report.exitCode, ExitCode::SourceProblems);
    ASSERT_EQ(report.messages.size(), 1) << report.messages.join('\n').toStdString();
    // The report names the later stem's file and line first and the earlier question's file and
    // line in brackets.
    EXPECT_EQ(report.messages[0],
              QStringLiteral("%1:%2: the stem is too close to that of question 1002 (%3:%4): 77% "
                             "of their word triples are shared; 30% or more is refused")
                  .arg(source(QStringLiteral("pool.yaml")))
                  .arg(poolLine)
                  .arg(source(QStringLiteral("exam1.yaml")))
                  .arg(examLine));
}

struct SimilarityCase {
    const char* a;
    const char* b;
    double similarity;
};

TEST(StemSimilarityTest, IsTheJaccardIndexOfWordTriples) {
    // Ten words give 8 triples. Changing the fifth changes the 3 triples that contain it: 5
    // shared, union 8 + 3 = 11. Changing the first and the last changes one triple each: 6 shared,
    // union 10. Two empty stems give 0 rather than a division by zero.
    const SimilarityCase cases[] = {
        {"Which port does SSH use?", "Which port does SSH use?", 1.0},
        // Capitals, punctuation and line breaks do not count.
        {"Which PORT does\nSSH use?", "which port, does ssh use", 1.0},
        {"Which port does SSH use?", "Name the cable that a printer needs.", 0.0},
        // Ten words, the fifth changed: 5 of 11 triples shared.
        {"one two three four five six seven eight nine ten",
         "one two three four FIVE2 six seven eight nine ten", 5.0 / 11.0},
        // The first and the last word changed: 6 of 10.
        {"one two three four five six seven eight nine ten",
         "zero two three four five six seven eight nine eleven", 6.0 / 10.0},
        // Fewer than three words: one shingle of all of them.
        {"Question 1001", "Question 1002", 0.0},
        {"Question 1001", "question 1001", 1.0},
        {"", "", 0.0},
    };
    for (const SimilarityCase& test : cases) {
        EXPECT_DOUBLE_EQ(bankbuilder::jaccard(bankbuilder::stemShingles(QString::fromUtf8(test.a)),
                                              bankbuilder::stemShingles(QString::fromUtf8(test.b))),
                         test.similarity)
            << test.a << " / " << test.b;
    }
}

// ---------------------------------------------------------------------------------------
// The command line.

struct CommandCase {
    const char* name;
    QStringList arguments; // %SOURCE%, %OUTPUT% and %FOLDER% are replaced
    ExitCode code;
    QString said; // part of what the builder prints (stdout on success, stderr otherwise)
};

void PrintTo(const CommandCase& test, std::ostream* os) {
    *os << test.name;
}

class CommandLineTest : public BankBuilderTest,
                        public ::testing::WithParamInterface<CommandCase> {};

// The placeholders are replaced in the arguments and in the expected text alike, so the expected
// message names the real paths.
TEST_P(CommandLineTest, ExitsWithItsCodeAndSaysWhy) {
    QStringList arguments = GetParam().arguments;
    for (QString& argument : arguments) {
        argument.replace(QStringLiteral("%SOURCE%"), source());
        argument.replace(QStringLiteral("%OUTPUT%"), output_);
        argument.replace(QStringLiteral("%FOLDER%"), folder());
    }
    QString expected = GetParam().said;
    expected.replace(QStringLiteral("%SOURCE%"), source());
    expected.replace(QStringLiteral("%OUTPUT%"), output_);
    expected.replace(QStringLiteral("%FOLDER%"), folder());
    const Run result = run(arguments);
    EXPECT_EQ(result.code, GetParam().code);
    // A successful run speaks on its output stream, any other on its error stream, so only the
    // stream that matters is searched.
    const QString& said = result.code == ExitCode::Built ? result.out : result.err;
    EXPECT_TRUE(said.contains(expected)) << said.toStdString();
    // A file must exist exactly when a build succeeded with real arguments: --help also returns
    // Built, but it is the one case with a single argument, and it writes nothing.
    EXPECT_EQ(QFile::exists(output_), result.code == ExitCode::Built && arguments.size() > 1);
}

const QString kSource = QStringLiteral("--source");
const QString kOutput = QStringLiteral("--output");

const CommandCase kCommandCases[] = {
    {"Builds",
     {kSource, "%SOURCE%", kOutput, "%OUTPUT%"},
     ExitCode::Built,
     "Wrote %OUTPUT%: exams of 6, 6, 6 questions, 4 categories."},
    {"BuildsWithTheExpectedCount",
     {kSource, "%SOURCE%", kOutput, "%OUTPUT%", "--expect-questions", "6"},
     ExitCode::Built,
     "Wrote"},
    {"ListsProblems",
     {kSource, "%SOURCE%", kOutput, "%OUTPUT%", "--expect-questions", "71"},
     ExitCode::SourceProblems,
     "%SOURCE%/exam1.yaml:3: 6 questions given; the exam must have 71\n"},
    {"Help", {"--help"}, ExitCode::Built, "Usage: bankbuilder --source <dir> --output <file>"},
    {"NoArguments", {}, ExitCode::UsageOrFileError, "Both --source and --output are required."},
    {"NoOutput", {kSource, "%SOURCE%"}, ExitCode::UsageOrFileError, "are required"},
    {"UnknownOption",
     {kSource, "%SOURCE%", kOutput, "%OUTPUT%", "--fast"},
     ExitCode::UsageOrFileError,
     "Unknown option 'fast'"},
    {"StrayArgument",
     {kSource, "%SOURCE%", kOutput, "%OUTPUT%", "extra"},
     ExitCode::UsageOrFileError,
     "Unexpected argument: extra"},
    {"CountNotANumber",
     {kSource, "%SOURCE%", kOutput, "%OUTPUT%", "--expect-questions", "many"},
     ExitCode::UsageOrFileError,
     "--expect-questions needs a whole number from 1, not 'many'."},
    {"ObjectiveMinimumNotANumber",
     {kSource, "%SOURCE%", kOutput, "%OUTPUT%", "--objective-minimum", "many"},
     ExitCode::UsageOrFileError,
     "--objective-minimum needs a whole number from 0, not 'many'."},
    {"NoSourceFolder",
     {kSource, "%FOLDER%/nowhere", kOutput, "%OUTPUT%"},
     ExitCode::UsageOrFileError,
     "The source folder %FOLDER%/nowhere does not exist."},
    {"NoOutputFolder",
     {kSource, "%SOURCE%", kOutput, "%FOLDER%/nowhere/kortane09.mdb"},
     ExitCode::UsageOrFileError,
     "The folder %FOLDER%/nowhere does not exist."},
};

INSTANTIATE_TEST_SUITE_P(BankBuilder, CommandLineTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------------------------------
// Replacing an existing bank.

struct InProgressCase {
    const char* name;
    // Each arrangement sets one mark or draws one question, and its probe counts exactly that.
    const char* arrange; // SQL that leaves the bank mid-exam
    const char* probe;   // counts what the arrangement left: 1 while it is there
};

void PrintTo(const InProgressCase& test, std::ostream* os) {
    *os << test.name;
}

class InProgressTest : public BankBuilderTest,
                       public ::testing::WithParamInterface<InProgressCase> {};

// A fresh bank is built and then left mid-exam. A plain build refuses and leaves the arrangement
// in place, probe still 1; --force rebuilds, and the new bank no longer holds it, probe 0.
TEST_P(InProgressTest, BankIsKeptUnlessForced) {
    ASSERT_EQ(run(sourceAndOutput()).code, ExitCode::Built);
    sqlite::Database::open(output_).exec(QString::fromLatin1(GetParam().arrange));
    const auto probe = [this] {
        return sqlite::Database::open(output_).scalar(QString::fromLatin1(GetParam().probe));
    };
    ASSERT_EQ(probe(), 1);

    const Run refused = run(sourceAndOutput());
    EXPECT_EQ(refused.code, ExitCode::ExamInProgress);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("holds an exam in progress")))
        << refused.err.toStdString();
    EXPECT_EQ(probe(), 1);

    EXPECT_EQ(run(sourceAndOutput() << QStringLiteral("--force")).code, ExitCode::Built);
    EXPECT_EQ(probe(), 0);
}

// A set mark in IIS_Exam2 or IIS_Exam3 and a row in tblRandom each count as an exam in progress.
const InProgressCase kInProgressCases[] = {
    {"MarkOnExam2", "UPDATE IIS_Exam2 SET correctanswer3 = 1 WHERE ID = 2009",
     "SELECT count(*) FROM IIS_Exam2 WHERE correctanswer3 = 1"},
    {"MarkOnExam3", "UPDATE IIS_Exam3 SET correctanswer1 = 1 WHERE ID = 3020",
     "SELECT count(*) FROM IIS_Exam3 WHERE correctanswer1 = 1"},
    {"DrawnQuestions", "INSERT INTO tblRandom (sl_no, ID) VALUES (1, 1001)",
     "SELECT count(*) FROM tblRandom"},
};

INSTANTIATE_TEST_SUITE_P(BankBuilder, InProgressTest, ::testing::ValuesIn(kInProgressCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Rows in cat_scores and showans do not hold the build back, and the rebuilt bank starts with both
// tables empty.
TEST_F(BankBuilderTest, BankWithoutAnExamInProgressIsReplaced) {
    ASSERT_EQ(run(sourceAndOutput()).code, ExitCode::Built);
    // Scores of a finished exam and a shown answer are no exam in progress.
    sqlite::Database::open(output_).exec(
        QStringLiteral("INSERT INTO cat_scores (Cat_total, Cat_correct, cat_scores) "
                       "VALUES ('2', '1', '50'); INSERT INTO showans (id) VALUES (1001)"));

    EXPECT_EQ(run(sourceAndOutput()).code, ExitCode::Built);
    sqlite::Database db = sqlite::Database::open(output_);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM cat_scores")), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM showans")), 0);
}

TEST_F(BankBuilderTest, FailedBuildLeavesTheExistingBankUntouched) {
    ASSERT_EQ(run(sourceAndOutput()).code, ExitCode::Built);
    // The bank must not be empty, or comparing it with a file that vanished would pass.
    const QByteArray before = readBytes(output_);
    ASSERT_FALSE(before.isEmpty());
    QString text = readText(source(QStringLiteral("exam1.yaml")));
    replace("- \"Choice 1001-1\"", "- \"\"")(text);
    writeText(source(QStringLiteral("exam1.yaml")), text);

    EXPECT_EQ(run(sourceAndOutput()).code, ExitCode::SourceProblems);

    EXPECT_EQ(readBytes(output_), before);
    // Hidden is included so that a temporary file left behind would be found too; Files leaves out
    // the source folder, so the bank must be the only file.
    const QStringList left = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{schema::kBankFileName}) << left.join(' ').toStdString();
}

TEST_F(BankBuilderTest, WriteFailingHalfwayLeavesTheExistingBankAndNoTemporaryFile) {
    const QString path =
        testing_support::makeBank(folder(), testing_support::BankRecipe::generated(3, 2));
    const QByteArray before = readBytes(path);
    bankbuilder::Bank broken = testing_support::generatedContent(3, 2);
    // The category of the last question of the last exam is changed, so the install fails only
    // after every other row has been written.
    broken.exams[2].back().category = 7; // written after every other row

    // Replace::Always lets installBank replace the existing bank, so what stops it is the broken
    // question alone.
    EXPECT_THROW(bankbuilder::installBank(broken, path, bankbuilder::Replace::Always),
                 data::BankError);

    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{schema::kBankFileName});
}

// A file that is not a bank is a file error, not an exam in progress: without --force it is left
// as it was, and with --force it is replaced by a full bank.
TEST_F(BankBuilderTest, FileThatIsNoBankIsReplacedOnlyWhenForced) {
    writeText(output_, QStringLiteral("notes of another program\n"));

    const Run refused = run(sourceAndOutput());
    EXPECT_EQ(refused.code, ExitCode::UsageOrFileError);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("use --force"))) << refused.err.toStdString();
    EXPECT_EQ(readText(output_), QStringLiteral("notes of another program\n"));

    ASSERT_EQ(run(sourceAndOutput() << QStringLiteral("--force")).code, ExitCode::Built);
    expectStoredBank(output_, fixtureContent());
}

} // namespace
