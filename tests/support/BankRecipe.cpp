/*
 * Creates SQLite bank files for tests from a BankRecipe, using one of three routes chosen by
 * recipe.source: an empty schema, a YAML source tree run through bankbuilder::buildBank, or a Bank
 * installed directly. makeBank first writes the recipe's extra files, then creates the bank, then
 * arrange writes the recipe's information, categories, questions, marks and last draw straight
 * into it. The YAML writers turn a bankbuilder::Bank back into the source files the builder reads:
 * categories, one file per exam, an optional pool and performance file, and exhibit pictures.
 * Fixture content is built once into a function-local static, and the objective and performance
 * fixtures extend copies of it.
 */
#include "BankRecipe.h"

#include "TestBank.h"

#include "bankbuilder/BankWriter.h"
#include "bankbuilder/CommandLine.h"
#include "data/BankError.h"
#include "data/Schema.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <stdexcept>
#include <string>

namespace testing_support {
namespace {

using bankbuilder::Bank;
using bankbuilder::Question;

// One row of the fixture table, repeated in every exam. The type strings include a capitalised, a
// trailing-blank and an empty spelling beside the exact ones, and they are passed through
// unchanged. exhibit selects between the fixture picture, leaving the Question default untouched
// (None), and an explicit std::nullopt (Null).
struct Row {
    int offset; // the ID is exam * 1000 + offset
    const char* type;
    int category;
    std::array<bool, 4> correct;
    enum { None, Picture, Null } exhibit;
};

// Offsets are sparse, so each exam's IDs have gaps: for exam 2 they are 2001, 2002, 2005, 2009,
// 2012 and 2020.
const Row kRows[] = {
    {1, "single_answer", 0, {false, true, false, false}, Row::Picture},
    {2, "multiple_answer", 1, {true, false, true, false}, Row::None},
    {5, "Single_answer", 0, {false, false, false, true}, Row::Null},
    {9, "single_answer ", 2, {true, false, false, false}, Row::None},
    {12, "", 1, {false, true, false, true}, Row::None},
    {20, "single_answer", 2, {false, false, true, false}, Row::None},
};

// Derives every text from id, so texts are unique and easy to predict: id 1005 gets "Question
// 1005", choices "Choice 1005-1" to "Choice 1005-4", and a two-line explanation. Objective and
// exhibit keep the Question defaults.
Question question(int id, QString type, int category, const std::array<bool, 4>& correct) {
    Question q;
    q.id = id;
    q.type = std::move(type);
    q.category = category;
    q.correct = correct;
    q.question = QStringLiteral("Question %1").arg(id);
    // n runs 1..4 to match the visible choice number, while n - 1 indexes the 0-based choices
    // array.
    for (int n = 1; n <= 4; ++n)
        q.choices[static_cast<size_t>(n - 1)] = QStringLiteral("Choice %1-%2").arg(id).arg(n);
    q.explanation = QStringLiteral("Explanation %1.\nSee the choices.").arg(id);
    return q;
}

// The last information field is 6, which equals the number of kRows appended to each exam.
// Category IDs come from list position (0..3). The rows use only 0..2, so category 3 has no
// fixture questions.
Bank makeFixtureContent() {
    Bank bank;
    bank.information = {QStringLiteral("Corvanti Fixture Exams"),
                        QStringLiteral("Corvanti Tests"),
                        QStringLiteral("2026"),
                        QStringLiteral("Fixture description.\nSecond line."),
                        QStringLiteral("Fixture disclaimer."),
                        6};
    const QStringList names = {QStringLiteral("Hardware"), QStringLiteral("Networking"),
                               QStringLiteral("Security"),
                               QStringLiteral("Operational Procedures")};
    for (int id = 0; id < names.size(); ++id)
        bank.categories.push_back({id, names[id]});
    for (int exam = 1; exam <= bankbuilder::kExamCount; ++exam) {
        for (const Row& row : kRows) {
            Question q = question(exam * 1000 + row.offset, QString::fromLatin1(row.type),
                                  row.category, row.correct);
            // None leaves exhibit at the Question default. Null makes it explicitly absent, which
            // questionYaml writes as "exhibit: null".
            if (row.exhibit == Row::Picture)
                q.exhibit = kFixtureExhibit;
            else if (row.exhibit == Row::Null)
                q.exhibit = std::nullopt;
            bank.exams[static_cast<size_t>(exam - 1)].push_back(q);
        }
    }
    return bank;
}

// Texts are written double-quoted, so blanks at either end survive.
QString quotedYaml(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// A literal block, as content authors write long texts.
QString blockYaml(const QString& text, int indent) {
    // Indentation is inserted after the "|" line and after every line break in the text, and a
    // final newline ends the block: "A\nB" at indent 4 becomes "|\n    A\n    B\n". Callers depend
    // on that final newline, because their templates put the next key directly after the
    // placeholder.
    const QString pad(indent, QLatin1Char(' '));
    return QLatin1String("|\n") + pad +
           QString(text).replace(QLatin1Char('\n'), QLatin1Char('\n') + pad) + QLatin1Char('\n');
}

// Turns the flags into 1-based positions: {true, false, true, false} gives "[1, 3]", and all false
// gives "[]".
QString correctYaml(const std::array<bool, 4>& correct) {
    QStringList positions;
    for (int n = 1; n <= 4; ++n) {
        if (correct[static_cast<size_t>(n - 1)])
            positions << QString::number(n);
    }
    return QLatin1Char('[') + positions.join(QLatin1String(", ")) + QLatin1Char(']');
}

QString questionYaml(const Question& q) {
    // Entries sit at two spaces under "questions:" with their keys at four. The two integers are
    // filled first, then the quoted type and question in one two-argument arg.
    QString yaml = QStringLiteral("  - id: %1\n    category: %2\n    type: %3\n    question: %4\n"
                                  "    choices:\n")
                       .arg(q.id)
                       .arg(q.category)
                       .arg(quotedYaml(q.type), quotedYaml(q.question));
    // Slips an objective line in just above the type line, so the key appears only for questions
    // that have an objective.
    if (!q.objective.isEmpty())
        yaml.replace(QStringLiteral("    type: "),
                     QStringLiteral("    objective: %1\n    type: ").arg(quotedYaml(q.objective)));
    for (const QString& choice : q.choices)
        yaml += QStringLiteral("      - %1\n").arg(quotedYaml(choice));
    // The explanation block at indent 6 ends with its own newline, so the exhibit key that may
    // follow starts on a fresh line.
    yaml += QStringLiteral("    correct: %1\n    explanation: %2")
                .arg(correctYaml(q.correct), blockYaml(q.explanation, 6));
    // Three cases: no value writes an explicit null, a non-empty name is written unquoted, and an
    // empty string omits the key.
    if (!q.exhibit)
        yaml += QStringLiteral("    exhibit: null\n");
    else if (!q.exhibit->isEmpty())
        yaml += QStringLiteral("    exhibit: %1\n").arg(*q.exhibit);
    return yaml;
}

QString examYaml(int exam, const std::vector<Question>& questions) {
    QString yaml = QStringLiteral("exam: %1\nany_question_type: true\nquestions:\n").arg(exam);
    for (const Question& q : questions)
        yaml += questionYaml(q);
    return yaml;
}

QString categoriesYaml(const Bank& bank) {
    const bankbuilder::TestInformation& info = bank.information;
    // The description and disclaimer placeholders are followed directly by the next key, which
    // relies on blockYaml ending in a newline. The five strings fill %1..%5 in one call, and the
    // count fills %6 afterwards.
    QString yaml = QStringLiteral("test_information:\n"
                                  "  test_name: %1\n  author_name: %2\n  copyright_date: %3\n"
                                  "  test_description: %4  test_disclaimer: %5"
                                  "  number_of_questions: %6\n"
                                  "categories:\n")
                       .arg(quotedYaml(info.testName), quotedYaml(info.authorName),
                            quotedYaml(info.copyrightDate), blockYaml(info.description, 4),
                            blockYaml(info.disclaimer, 4))
                       .arg(info.numberOfQuestions);
    for (const bankbuilder::Category& category : bank.categories) {
        // Each category is written with weight 25, whatever the number of categories.
        yaml += QStringLiteral("  - id: %1\n    name: %2\n    weight: 25\n")
                    .arg(category.id)
                    .arg(quotedYaml(category.name));
        // Gathers this category's objectives by matching objective.category. The "objectives:" key
        // is written only when at least one objective matches.
        QString objectives;
        for (const bankbuilder::Objective& objective : bank.objectives) {
            if (objective.category == category.id)
                objectives += QStringLiteral("      - number: %1\n        title: %2\n")
                                  .arg(quotedYaml(objective.number), quotedYaml(objective.title));
        }
        if (!objectives.isEmpty())
            yaml += QStringLiteral("    objectives:\n") + objectives;
    }
    return yaml;
}

QString poolYaml(const std::vector<Question>& questions) {
    QString yaml = QStringLiteral("pool: true\nquestions:\n");
    for (const Question& q : questions)
        yaml += questionYaml(q);
    return yaml;
}

// Writes a list key at four spaces with each text quoted at six, matching the layout of a
// performance question's keys.
QString textListYaml(const char* key, const QStringList& texts) {
    QString yaml = QStringLiteral("    %1:\n").arg(QLatin1String(key));
    for (const QString& text : texts)
        yaml += QStringLiteral("      - %1\n").arg(quotedYaml(text));
    return yaml;
}

// A rectangle is written as its origin plus a size taken from its two corner points, so
// (10,10)-(60,50) becomes "rect: [10, 10, 50, 40]". This needs at least two points. Any other
// shape lists every point under polygon. The corners list is built for every region but used only
// in the polygon case.
QString regionYaml(const data::performance::Region& region) {
    QStringList corners;
    for (const QPoint& point : region.points)
        corners << QStringLiteral("[%1, %2]").arg(point.x()).arg(point.y());
    const QString shape =
        region.shape == data::performance::Shape::Rectangle
            ? QStringLiteral("rect: [%1, %2, %3, %4]")
                  .arg(region.points[0].x())
                  .arg(region.points[0].y())
                  .arg(region.points[1].x() - region.points[0].x())
                  .arg(region.points[1].y() - region.points[0].y())
            : QStringLiteral("polygon: [%1]").arg(corners.join(QStringLiteral(", ")));
    return QStringLiteral("      - {name: %1, %2, correct: %3}\n")
        .arg(quotedYaml(region.name), shape,
             region.correct ? QStringLiteral("true") : QStringLiteral("false"));
}

// Unlike the multiple-choice writer, objective is always written, and the type name from kindName
// goes in unquoted. Every later key is written only when its data is non-empty or set.
QString performanceQuestionYaml(const data::performance::Question& q) {
    QString yaml = QStringLiteral("  - id: %1\n    category: %2\n    objective: %3\n"
                                  "    type: %4\n    question: %5\n    explanation: %6")
                       .arg(q.id)
                       .arg(q.category)
                       .arg(quotedYaml(q.objective), data::performance::kindName(q.kind),
                            quotedYaml(q.question), blockYaml(q.explanation, 6));
    if (!q.exhibit.isEmpty())
        yaml += QStringLiteral("    exhibit: %1\n").arg(q.exhibit);
    if (!q.steps.isEmpty())
        yaml += textListYaml("steps", q.steps);
    if (!q.targets.isEmpty())
        yaml += textListYaml("targets", q.targets);
    if (!q.items.empty()) {
        yaml += QStringLiteral("    items:\n");
        // Items hold a target index, but the YAML names the target by its text: index 1 with
        // targets "Target 1".."Target 3" writes "Target 2". QStringList::value yields an empty
        // string for an out-of-range index.
        for (const data::performance::MatchingItem& item : q.items)
            yaml += QStringLiteral("      - {item: %1, target: %2}\n")
                        .arg(quotedYaml(item.text), quotedYaml(q.targets.value(item.target)));
    }
    if (!q.regions.empty()) {
        yaml += QStringLiteral("    regions:\n");
        for (const data::performance::Region& region : q.regions)
            yaml += regionYaml(region);
    }
    if (!q.answers.isEmpty())
        yaml += textListYaml("answers", q.answers);
    // ignore_case is written only when true; leaving it out stands for false.
    if (q.ignoreCase)
        yaml += QStringLiteral("    ignore_case: true\n");
    return yaml;
}

QString performanceYaml(const std::vector<data::performance::Question>& questions) {
    QString yaml = QStringLiteral("performance: true\nquestions:\n");
    for (const data::performance::Question& q : questions)
        yaml += performanceQuestionYaml(q);
    return yaml;
}

// Makes a 32x24 picture in a single fill colour with a white line across row 12. The file name's
// suffix decides the encoding in encodePicture, and the file goes in the folder root, not in the
// source subfolder.
void writeExhibitPicture(const QString& folder) {
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x60, 0xa0));
    for (int x = 0; x < picture.width(); ++x)
        picture.setPixelColor(x, picture.height() / 2, Qt::white);
    writeFile(QDir(folder).filePath(kFixtureExhibit), encodePicture(picture, kFixtureExhibit));
}

// Writes the fixture YAML under folder/bank and builds it into the folder's bank file, with force
// set. Any exit code other than Built throws, and the builder's messages are joined one per line
// into the error.
QString buildFixtureSource(const QString& folder) {
    bankbuilder::BuildRequest request;
    request.sourceDir = writeFixtureSource(folder);
    request.output = QDir(folder).filePath(schema::kBankFileName);
    request.force = true;
    const bankbuilder::BuildReport report = bankbuilder::buildBank(request);
    if (report.exitCode != bankbuilder::ExitCode::Built)
        throw std::runtime_error("cannot build the fixture bank:\n" +
                                 report.messages.join(QLatin1Char('\n')).toStdString());
    return request.output;
}

// Uses Replace::Always and turns a BankError into std::runtime_error carrying the error's user
// message, so callers handle one exception type.
QString install(const Bank& bank, const QString& folder) {
    const QString path = QDir(folder).filePath(schema::kBankFileName);
    try {
        bankbuilder::installBank(bank, path, bankbuilder::Replace::Always);
    } catch (const data::BankError& error) {
        throw std::runtime_error("cannot build the test bank: " +
                                 error.userMessage().toStdString());
    }
    return path;
}

// Removes any earlier file so the database starts from no file, then runs each schema create
// statement. The result has the tables but no rows.
QString createEmpty(const QString& folder) {
    const QString path = QDir(folder).filePath(schema::kBankFileName);
    QFile::remove(path);
    sqlite::Database db = sqlite::Database::open(path, sqlite::Database::Mode::CreateNew);
    for (const QString& statement : schema::createStatements())
        db.exec(statement);
    return path;
}

// Inserts a single row, with bind positions 1..6 following the column order in the statement.
void writeInformation(TestBank& bank, const bankbuilder::TestInformation& info) {
    sqlite::Statement insert = bank.database().prepare(
        QStringLiteral("INSERT INTO [Test Information] (test_name, author_name, copyright_date, "
                       "test_description, test_disclaimer, number_of_questions) "
                       "VALUES (?, ?, ?, ?, ?, ?)"));
    insert.bind(1, info.testName);
    insert.bind(2, info.authorName);
    insert.bind(3, info.copyrightDate);
    insert.bind(4, info.description);
    insert.bind(5, info.disclaimer);
    insert.bind(6, info.numberOfQuestions);
    insert.step();
}

// True when the recipe has something for arrange to write. files and source are left out because
// makeBank handles them before arrange runs.
bool writesStraightIn(const BankRecipe& recipe) {
    return recipe.information || !recipe.categories.empty() || !recipe.questions.empty() ||
           !recipe.marks.empty() || recipe.lastDraw.exam != 0;
}

// What a BankRecipe writes straight into a made bank, in one transaction.
void arrange(const QString& path, const BankRecipe& recipe) {
    // Leaves the bank unopened when the recipe has nothing to write.
    if (!writesStraightIn(recipe))
        return;
    TestBank bank = TestBank::open(path);
    // Categories are written before questions, and questions before marks. Marks apply to the
    // questions added just above, and the last draw reads the answer sheet those additions fill.
    sqlite::Transaction transaction(bank.database());
    if (recipe.information)
        writeInformation(bank, *recipe.information);
    for (const bankbuilder::Category& category : recipe.categories)
        bank.addCategory(category.id, category.name);
    for (const auto& [exam, questions] : recipe.questions) {
        for (const ArrangedQuestion& question : questions)
            bank.add(exam, question);
    }
    for (const BankRecipe::Marks& left : recipe.marks)
        bank.setMarks(left.exam, left.id, left.marks);
    // exam 0 means no last draw. The SQL copies the count lowest IDs of that exam's answer sheet,
    // numbering sl_no from 1: a count of 3 gives (1, lowest), (2, next) and (3, third).
    if (recipe.lastDraw.exam != 0) {
        bank.exec(QStringLiteral("INSERT INTO tblRandom (sl_no, ID) SELECT row_number() OVER "
                                 "(ORDER BY ID), ID FROM %1 ORDER BY ID LIMIT %2")
                      .arg(schema::answerSheetTable(recipe.lastDraw.exam))
                      .arg(recipe.lastDraw.count));
    }
    transaction.commit();
}

} // namespace

// Built on the first call and shared after that. Callers get a const reference, so the variants
// copy it before changing anything.
const Bank& fixtureContent() {
    static const Bank bank = makeFixtureContent();
    return bank;
}

QString writeFixtureSource(const QString& folder) {
    return writeSource(folder, fixtureContent());
}

// Layout: folder/bank holds the categories file and one exam file for every exam, even empty ones.
// The pool file is written only when the pool has questions. The performance file is written only
// when there are performance questions, and then the hot-spot picture goes in the folder root. The
// exhibit picture is always written. Returns the source folder, not the root.
QString writeSource(const QString& folder, const Bank& bank) {
    const QString source = QDir(folder).filePath(QStringLiteral("bank"));
    writeFile(QDir(source).filePath(bankbuilder::categoriesFileName()),
              categoriesYaml(bank).toUtf8());
    for (int exam = 1; exam <= bankbuilder::kExamCount; ++exam)
        writeFile(QDir(source).filePath(bankbuilder::examFileName(exam)),
                  examYaml(exam, bank.exams[static_cast<size_t>(exam - 1)]).toUtf8());
    if (!bank.pool.empty())
        writeFile(QDir(source).filePath(bankbuilder::poolFileName()), poolYaml(bank.pool).toUtf8());
    if (!bank.performance.empty()) {
        writeFile(QDir(source).filePath(bankbuilder::performanceFileName()),
                  performanceYaml(bank.performance).toUtf8());
        writeFile(QDir(folder).filePath(kFixtureHotSpot), fixtureHotSpotPicture());
    }
    writeExhibitPicture(folder);
    return source;
}

// The shapes line up with the regions in performanceFixtureContent. The left box at 10,10 sized
// 50x40 covers the region (10,10)-(60,50), and the triangle's corners match the polygon region
// point for point.
QByteArray fixtureHotSpotPicture() {
    return QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" "
        "viewBox=\"0 0 200 100\">\n"
        "  <rect x=\"0\" y=\"0\" width=\"200\" height=\"100\" fill=\"#ffffff\"/>\n"
        "  <rect x=\"10\" y=\"10\" width=\"50\" height=\"40\" fill=\"#2060a0\"/>\n"
        "  <rect x=\"140\" y=\"10\" width=\"50\" height=\"40\" fill=\"#a06020\"/>\n"
        "  <polygon points=\"80,90 120,90 100,60\" fill=\"#20a060\"/>\n"
        "</svg>\n");
}

// Starts from the objective fixture, so each "N.1" objective exists. The add lambda returns a
// reference into bank.performance, which stays valid only until the next push_back. That is why
// each question is finished before the next add.
bankbuilder::Bank performanceFixtureContent() {
    using data::performance::Kind;
    using data::performance::Shape;
    bankbuilder::Bank bank = objectiveFixtureContent();
    auto add = [&bank](int id, Kind kind, int category) -> data::performance::Question& {
        data::performance::Question q;
        q.id = id;
        q.kind = kind;
        q.category = category;
        // category + 1 gives the objective number: category 2 gets "3.1", matching the numbering
        // in objectiveFixtureContent.
        q.objective = QStringLiteral("%1.1").arg(category + 1);
        q.question = QStringLiteral("Question %1").arg(id);
        q.explanation = QStringLiteral("Explanation %1.").arg(id);
        bank.performance.push_back(q);
        return bank.performance.back();
    };
    add(9301, Kind::Ordering, 0).steps = {
        QStringLiteral("Fixture step 1"), QStringLiteral("Fixture step 2"),
        QStringLiteral("Fixture step 3"), QStringLiteral("Fixture step 4")};
    data::performance::Question& matching = add(9302, Kind::Matching, 1);
    matching.targets = {QStringLiteral("Target 1"), QStringLiteral("Target 2"),
                        QStringLiteral("Target 3")};
    // Targets are 0-based indexes: Items 1 and 2 go to "Target 2", Item 3 goes to "Target 1", and
    // "Target 3" is left unmatched.
    matching.items = {{QStringLiteral("Item 1"), 1},
                      {QStringLiteral("Item 2"), 1},
                      {QStringLiteral("Item 3"), 0}};
    data::performance::Question& hotSpot = add(9303, Kind::HotSpot, 2);
    hotSpot.exhibit = kFixtureHotSpot;
    // Matches the SVG's declared width and height of 200x100.
    hotSpot.exhibitSize = QSize(200, 100);
    hotSpot.regions = {
        {QStringLiteral("Left box"), Shape::Rectangle, {QPoint(10, 10), QPoint(60, 50)}, true},
        {QStringLiteral("Right box"), Shape::Rectangle, {QPoint(140, 10), QPoint(190, 50)}, false},
        {QStringLiteral("Triangle"),
         Shape::Polygon,
         {QPoint(80, 90), QPoint(120, 90), QPoint(100, 60)},
         true}};
    data::performance::Question& fillIn = add(9304, Kind::FillIn, 3);
    fillIn.answers = {QStringLiteral("ipconfig /flushdns"), QStringLiteral("ipconfig -flushdns")};
    fillIn.ignoreCase = true;
    return bank;
}

// Adds one objective per category, numbered "1.1" to "4.1", and gives each exam question its
// category's objective. It then appends four pool questions from kPoolFirstId, all in category 3
// under "4.1", with the first choice correct.
Bank objectiveFixtureContent() {
    Bank bank = fixtureContent();
    const QStringList titles = {
        QStringLiteral("Fixture hardware"), QStringLiteral("Fixture networking"),
        QStringLiteral("Fixture security"), QStringLiteral("Fixture procedures")};
    for (int category = 0; category < titles.size(); ++category)
        bank.objectives.push_back(
            {QStringLiteral("%1.1").arg(category + 1), category, titles[category]});
    for (auto& exam : bank.exams) {
        for (Question& q : exam)
            q.objective = QStringLiteral("%1.1").arg(q.category + 1);
    }
    for (int id = bankbuilder::kPoolFirstId; id < bankbuilder::kPoolFirstId + 4; ++id) {
        Question q = question(id, QStringLiteral("single_answer"), 3, {true, false, false, false});
        q.objective = QStringLiteral("4.1");
        bank.pool.push_back(q);
    }
    return bank;
}

// IDs are exam * 100000 + i. categories is used as a divisor, so it must be positive. Every fourth
// question is multiple-answer with choices 1 and 3 correct. The others set index (i - 1) % 4,
// which never reaches 3 because those i are the multiple-answer ones. Example: i = 6 is
// single-answer with choice 2 correct, in category 5 % categories.
Bank generatedContent(int questionsPerExam, int categories) {
    Bank bank;
    bank.information = {QStringLiteral("Corvanti Generated Exams"),
                        QStringLiteral("Corvanti Tests"),
                        QStringLiteral("2026"),
                        QStringLiteral("Generated description."),
                        QStringLiteral("Generated disclaimer."),
                        questionsPerExam};
    for (int id = 0; id < categories; ++id)
        bank.categories.push_back({id, QStringLiteral("Category %1").arg(id)});
    for (int exam = 1; exam <= bankbuilder::kExamCount; ++exam) {
        auto& questions = bank.exams[static_cast<size_t>(exam - 1)];
        questions.reserve(static_cast<size_t>(questionsPerExam));
        for (int i = 1; i <= questionsPerExam; ++i) {
            const bool multiple = i % 4 == 0;
            std::array<bool, 4> correct{};
            if (multiple)
                correct = {true, false, true, false};
            else
                correct[static_cast<size_t>((i - 1) % 4)] = true;
            questions.push_back(question(exam * 100000 + i,
                                         multiple ? QStringLiteral("multiple_answer")
                                                  : QStringLiteral("single_answer"),
                                         (i - 1) % categories, correct));
        }
    }
    return bank;
}

// A question counts as having an exhibit only when diagram holds a non-empty string. A null
// QVariant and an empty string both mean none.
bool hasExhibit(const ArrangedQuestion& question) {
    return !question.diagram.isNull() && !question.diagram.toString().isEmpty();
}

// Makes a wrong answer from a key. If more than one choice is keyed, the last keyed choice is
// cleared: {1,0,1,0} becomes {1,0,0,0}. Otherwise the first four marks shift one place to the
// right, wrapping around: {0,1,0,0} becomes {0,0,1,0}. An all-zero key comes back unchanged. The
// rotation needs at least four entries.
std::vector<int> wrongMarks(const std::vector<int>& key) {
    int keyed = 0;
    for (int mark : key)
        keyed += mark;
    std::vector<int> marks = key;
    if (keyed > 1) {
        for (size_t k = marks.size(); k-- > 0;) {
            if (marks[k] == 1) {
                marks[k] = 0;
                break;
            }
        }
        return marks;
    }
    for (size_t k = 0; k < 4; ++k)
        marks[k] = key[(k + 3) % 4];
    return marks;
}

// kMixShortExam gets 5 questions and the others 71. IDs skip three after every ten: i 0..9 give
// offsets 1..10, and i = 10 gives 14. Types cycle through five spellings. diagram is a path when i
// % 7 == 0, a null QVariant when i % 7 == 3, and an empty string otherwise. Only the exact
// "single_answer" gets one key at i % 4; every other spelling, the empty one included, gets
// {1,0,1,0}. Categories follow id % 3.
std::vector<ArrangedQuestion> examMixQuestions(int exam) {
    static const QString types[] = {
        QStringLiteral("single_answer"), QStringLiteral("multiple_answer"),
        QStringLiteral("Single_answer"), QStringLiteral("single_answer "), QString()};
    const int count = exam == kMixShortExam ? 5 : 71;
    std::vector<ArrangedQuestion> questions;
    for (int i = 0; i < count; ++i) {
        ArrangedQuestion q;
        q.id = exam * 1000 + 1 + i + (i / 10) * 3;
        q.type = types[i % 5];
        q.diagram = i % 7 == 0   ? QVariant(QStringLiteral("exhibits/q%1.png").arg(q.id))
                    : i % 7 == 3 ? QVariant()
                                 : QVariant(QString());
        q.key = q.type == QLatin1String("single_answer") ? std::vector<int>{0, 0, 0, 0}
                                                         : std::vector<int>{1, 0, 1, 0};
        if (q.type == QLatin1String("single_answer"))
            q.key[static_cast<size_t>(i % 4)] = 1;
        q.category = q.id % 3;
        questions.push_back(q);
    }
    return questions;
}

// Fills each exam's list on first use and keeps it. References stay valid because std::map nodes
// do not move and a filled list is never changed. Throws when the id is not in that exam.
const ArrangedQuestion& examMixQuestion(int exam, int id) {
    static std::map<int, std::vector<ArrangedQuestion>> byExam;
    auto& questions = byExam[exam];
    if (questions.empty())
        questions = examMixQuestions(exam);
    for (const ArrangedQuestion& q : questions) {
        if (q.id == id)
            return q;
    }
    throw std::runtime_error("no question " + std::to_string(id) + " in the exam mix");
}

// Builds 71 questions with IDs exam * 1000 + 1..71. Every fifth question (i % 5 == 4) is
// multiple-answer with key {1,0,1,0}; the rest are keyed at i % 4. The first wrong questions get
// marks from wrongMarks, and the rest are marked exactly as keyed. Without categoryOf, every
// question is in category 0.
std::vector<ArrangedQuestion> arrangedExam(int exam, int wrong,
                                           const std::function<int(int)>& categoryOf) {
    std::vector<ArrangedQuestion> questions;
    for (int i = 0; i < 71; ++i) {
        ArrangedQuestion q;
        q.id = exam * 1000 + i + 1;
        if (i % 5 == 4) {
            q.key = {1, 0, 1, 0};
            q.type = QStringLiteral("multiple_answer");
        } else {
            q.key = {0, 0, 0, 0};
            q.key[static_cast<size_t>(i % 4)] = 1;
        }
        q.marks = i < wrong ? wrongMarks(q.key) : q.key;
        q.category = categoryOf ? categoryOf(i) : 0;
        questions.push_back(q);
    }
    return questions;
}

// Only sets the source. With nothing else to arrange, makeBank just builds the fixture.
BankRecipe BankRecipe::fixture() {
    BankRecipe recipe;
    recipe.source = Source::FixtureSource;
    return recipe;
}

BankRecipe BankRecipe::generated(int questionsPerExam, int categories) {
    return built(generatedContent(questionsPerExam, categories));
}

BankRecipe BankRecipe::built(bankbuilder::Bank content) {
    BankRecipe recipe;
    recipe.source = Source::Content;
    recipe.content = std::move(content);
    return recipe;
}

// Leaves source at its default. The information count of 71 matches the long exams, and the three
// categories 0..2 match the id % 3 categories of the mix questions.
BankRecipe BankRecipe::examMix() {
    BankRecipe recipe;
    recipe.information =
        bankbuilder::TestInformation{QStringLiteral("Kortane+ Practice Tests"),
                                     QStringLiteral("Corvanti Authors"),
                                     QStringLiteral("2026"),
                                     QStringLiteral("Three practice exams.\nLine two."),
                                     QStringLiteral("Use at your own risk."),
                                     71};
    for (int id = 0; id < 3; ++id)
        recipe.categories.push_back({id, QStringLiteral("Category %1").arg(id)});
    for (int exam = 1; exam <= bankbuilder::kExamCount; ++exam)
        recipe.add(exam, examMixQuestions(exam));
    return recipe;
}

// Appends to the exam's list, creating it on first use, and returns *this so calls can be chained.
BankRecipe& BankRecipe::add(int exam, const ArrangedQuestion& question) {
    questions[exam].push_back(question);
    return *this;
}

BankRecipe& BankRecipe::add(int exam, const std::vector<ArrangedQuestion>& more) {
    auto& list = questions[exam];
    list.insert(list.end(), more.begin(), more.end());
    return *this;
}

// Entries keep their call order, and arrange applies them in that order.
BankRecipe& BankRecipe::withMarks(int exam, int id, std::vector<int> left) {
    marks.push_back({exam, id, std::move(left)});
    return *this;
}

// Replaces any earlier draw. An exam of 0 turns it off.
BankRecipe& BankRecipe::withLastDraw(int exam, int count) {
    lastDraw = {exam, count};
    return *this;
}

// Keyed by path, so a later call with the same path replaces the bytes. makeBank resolves the
// paths against the bank folder.
BankRecipe& BankRecipe::withFile(const QString& path, QByteArray bytes) {
    files[path] = std::move(bytes);
    return *this;
}

BankRecipe& BankRecipe::withPicture(const QString& path, const QImage& picture) {
    return withFile(path, encodePicture(picture, path));
}

// The recipe's files are written before the bank is created. The switch then picks how the bank
// comes about, and arrange adds the recipe's rows to whichever file results.
QString makeBank(const QString& folder, const BankRecipe& recipe) {
    for (const auto& [path, bytes] : recipe.files)
        writeFile(QDir(folder).filePath(path), bytes);
    QString path;
    switch (recipe.source) {
    case BankRecipe::Source::Schema:
        path = createEmpty(folder);
        break;
    case BankRecipe::Source::FixtureSource:
        path = buildFixtureSource(folder);
        break;
    case BankRecipe::Source::Content:
        path = install(recipe.content, folder);
        break;
    }
    arrange(path, recipe);
    return path;
}

// Creates missing parent folders and truncates an existing file. Failing to open or write throws
// with the path in the message.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The format is the upper-cased suffix of fileName, so "exhibits/q1.png" saves as "PNG". Throws
// when the picture cannot be saved in that format.
QByteArray encodePicture(const QImage& picture, const QString& fileName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray format = QFileInfo(fileName).suffix().toUpper().toLatin1();
    if (!picture.save(&buffer, format.constData()))
        throw std::runtime_error("cannot encode a picture for " + fileName.toStdString());
    return bytes;
}

} // namespace testing_support
