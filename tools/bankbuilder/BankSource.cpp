/*
 * Reads a bank's source folder into a Bank and collects every problem as a text line, so one run
 * reports all faults instead of stopping at the first. loadBankSource reads categories.yaml first,
 * because it yields the category count and the objective catalog that the exam, pool and
 * performance readers check against. The exams and the pool each pass readQuestion to
 * readQuestionList as the per-item reader. Each question's stem is added to one shared stems list
 * in reading order. After all files are read, the cross-file checks run: objective question
 * counts, then stem similarity. Each FileReader prefixes its problems with the file's label and
 * writes them into result.problems.
 */
#include "bankbuilder/BankSource.h"

#include "bankbuilder/PerformanceSource.h"
#include "bankbuilder/SourceReader.h"
#include "bankbuilder/StemSimilarity.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>

namespace bankbuilder {
namespace {

using reading::Empty;
using reading::exhibitFile;
using reading::Fields;
using reading::FileReader;
using reading::flaggedQuestionList;
using reading::lineOf;
using reading::ObjectiveCatalog;
using reading::parseFile;
using reading::QuestionHead;
using reading::QuestionRules;
using reading::quoted;
using reading::readQuestionHead;
using reading::readQuestionList;
using reading::StemAt;
using reading::withoutTrailingBreaks;

// These are the only two types accepted unless a file sets any_question_type. readCorrect limits
// the number of correct choices only for single_answer.
const QString kSingleAnswer = QStringLiteral("single_answer");
const QString kMultipleAnswer = QStringLiteral("multiple_answer");

// Returns true and records a problem when path is not a regular file, so a directory with that
// name is also reported as not existing.
bool absent(const QString& path, const QString& label, QStringList& problems) {
    if (QFileInfo(path).isFile())
        return false;
    problems << QStringLiteral("%1: the file does not exist").arg(label);
    return true;
}

// Only test_name is refused when empty. Any field that is missing or invalid leaves an empty text
// through value_or, and an invalid number_of_questions leaves 0.
void readTestInformation(FileReader& reader, const YAML::Node& node, int line,
                         const SourceOptions& options, TestInformation& info) {
    const auto fields =
        reader.fields(node, line, QStringLiteral("test_information"),
                      {"test_name", "author_name", "copyright_date", "test_description",
                       "test_disclaimer", "number_of_questions"});
    // Without usable fields, nothing is read and info keeps its defaults.
    if (!fields)
        return;
    info.testName = reader.text(*fields, "test_name", Empty::Refused).value_or(QString());
    info.authorName = reader.text(*fields, "author_name", Empty::Allowed).value_or(QString());
    info.copyrightDate = reader.text(*fields, "copyright_date", Empty::Allowed).value_or(QString());
    info.description = reader.text(*fields, "test_description", Empty::Allowed).value_or(QString());
    info.disclaimer = reader.text(*fields, "test_disclaimer", Empty::Allowed).value_or(QString());
    const auto count = reader.integer(*fields, "number_of_questions", 1, INT_MAX);
    info.numberOfQuestions = count.value_or(0);
    // Runs only when the count parsed and an expected count was given. For example, 50 read with
    // 90 expected reports "number_of_questions is 50, but every exam must have 90".
    if (count && options.expectedQuestions && *count != *options.expectedQuestions) {
        reader.problem(fields->line("number_of_questions"),
                       QStringLiteral("number_of_questions is %1, but every exam must have %2")
                           .arg(*count)
                           .arg(*options.expectedQuestions));
    }
}

// Checks a category's objectives and adds each valid one to both the catalog and bank.objectives.
// The catalog is shared by every category's call, so duplicates are caught across the whole file.
void readObjectives(FileReader& reader, const YAML::Node& node, int line, int category, Bank& bank,
                    ObjectiveCatalog& catalog) {
    if (!node.IsSequence()) {
        reader.problem(line, QStringLiteral("objectives must be a list"));
        return;
    }
    static const QRegularExpression numbered(QStringLiteral("^([0-9]+)\\.([0-9]+)$"));
    // Set before any item is checked, so even an empty list marks the bank as having objectives
    // and turns on the count check in loadBankSource.
    catalog.listed = true;
    for (const YAML::Node& item : node) {
        const int itemLine = lineOf(item, line);
        const auto fields =
            reader.fields(item, itemLine, QStringLiteral("an objective"), {"number", "title"});
        if (!fields)
            continue;
        const auto number = reader.text(*fields, "number", Empty::Refused);
        const auto title = reader.text(*fields, "title", Empty::Refused);
        // A missing title does not drop the objective; it is stored with an empty title. A missing
        // number does drop it.
        if (!number)
            continue;
        const int numberLine = fields->line("number");
        const auto match = numbered.match(*number);
        if (!match.hasMatch()) {
            reader.problem(numberLine, QStringLiteral("objective number %1 must be written as "
                                                      "<category id + 1>.<n>, such as \"%2.1\"")
                                           .arg(quoted(*number))
                                           .arg(category + 1));
            continue;
        }
        // The leading number must be the category id plus one. Under category 2, "3.1" passes and
        // "2.1" is reported.
        if (match.captured(1).toInt() != category + 1) {
            reader.problem(numberLine, QStringLiteral("objective %1 stands under category %2; "
                                                      "its number must start with %3.")
                                           .arg(quoted(*number))
                                           .arg(category)
                                           .arg(category + 1));
            continue;
        }
        if (catalog.category.count(*number) > 0) {
            reader.problem(numberLine,
                           QStringLiteral("objective %1 is given twice").arg(quoted(*number)));
            continue;
        }
        catalog.category[*number] = category;
        // The line is kept so that checkObjectiveCounts can report a shortfall where the objective
        // is written. It is stored together with the push below, so catalog.line.at never misses.
        catalog.line[*number] = numberLine;
        bank.objectives.push_back({*number, category, title.value_or(QString())});
    }
}

// Returns whether the category list is usable, so that exams check their questions'
// category numbers only against a list that makes sense.
bool readCategories(FileReader& reader, const YAML::Node& node, int line, Bank& bank,
                    ObjectiveCatalog& catalog) {
    // Categories are appended even when the list turns out unusable, so later code still sees
    // names by position.
    std::vector<Category>& categories = bank.categories;
    if (!node.IsSequence()) {
        reader.problem(line, QStringLiteral("categories must be a list"));
        return false;
    }
    const int count = static_cast<int>(node.size());
    bool usable = true;
    // An out-of-range count makes the list unusable, but every item is still read so that its own
    // problems are reported too.
    if (count < 1 || count > kMaxCategories) {
        reader.problem(line, QStringLiteral("%1 categories given; a bank holds 1 to %2")
                                 .arg(count)
                                 .arg(kMaxCategories));
        usable = false;
    }
    for (int index = 0; index < count; ++index) {
        const YAML::Node item = node[index];
        const auto fields = reader.fields(item, lineOf(item, line), QStringLiteral("a category"),
                                          {"id", "name", "weight", "objectives"});
        if (!fields) {
            usable = false;
            continue;
        }
        const auto id = reader.integer(*fields, "id", 0, INT_MAX);
        // Ids must equal their position. A second item with id 5 is reported and pushed as {1,
        // name}, and it makes the list unusable.
        if (id && *id != index) {
            reader.problem(fields->line("id"),
                           QStringLiteral("category id %1 is out of order: expected %2 (ids run "
                                          "0 to n-1 in order)")
                               .arg(*id)
                               .arg(index));
        }
        const auto name = reader.text(*fields, "name", Empty::Refused);
        // weight is only range-checked (0 to 100); its value is not stored.
        if (fields->find("weight"))
            reader.integer(*fields, "weight", 0, 100);
        // An empty optional compares unequal to index, so a missing or invalid id also makes the
        // list unusable.
        usable = usable && id == index && name;
        categories.push_back({index, name.value_or(QString())});
        if (const YAML::Node* objectives = fields->find("objectives"))
            readObjectives(reader, *objectives, fields->line("objectives"), index, bank, catalog);
    }
    return usable;
}

void checkType(FileReader& reader, const Fields& fields, const QString& type,
               const QuestionRules& rules) {
    // The question's own type check passes any value when the exam file sets any_question_type.
    if (rules.anyQuestionType || type == kSingleAnswer || type == kMultipleAnswer)
        return;
    reader.problem(fields.line("type"),
                   QStringLiteral("type %1 must be single_answer or multiple_answer "
                                  "(any_question_type: true allows other values)")
                       .arg(quoted(type)));
}

// Needs exactly four choices. A list of any other length reports its size, and a non-list reports
// "a single value"; in both cases no choice is stored.
void readChoices(FileReader& reader, const Fields& fields, Question& question) {
    const YAML::Node* node = fields.find("choices");
    if (!node) {
        reader.problem(fields.mapLine(), QStringLiteral("missing key 'choices'"));
        return;
    }
    const int line = fields.line("choices");
    if (!node->IsSequence() || node->size() != kChoiceCount) {
        reader.problem(line, QStringLiteral("choices must be a list of exactly %1, not %2")
                                 .arg(kChoiceCount)
                                 .arg(node->IsSequence() ? QString::number(node->size())
                                                         : QStringLiteral("a single value")));
        return;
    }
    for (int index = 0; index < kChoiceCount; ++index) {
        const YAML::Node choice = (*node)[index];
        const int choiceLine = lineOf(choice, line);
        // A non-text choice is reported and its slot stays empty.
        if (!choice.IsScalar() && !choice.IsNull()) {
            reader.problem(choiceLine, QStringLiteral("choice %1 is not a text (quote a choice "
                                                      "that holds \": \")")
                                           .arg(index + 1));
            continue;
        }
        // A null choice becomes an empty text and is reported as empty below. Trailing line
        // breaks, such as those a YAML block scalar leaves, are cut before storing.
        const QString text = withoutTrailingBreaks(
            QString::fromStdString(choice.IsNull() ? std::string() : choice.Scalar()));
        if (text.trimmed().isEmpty())
            reader.problem(choiceLine, QStringLiteral("choice %1 is empty").arg(index + 1));
        question.choices[static_cast<size_t>(index)] = text;
    }
}

// Marks question.correct from 1-based choice positions. It reads question.type, so readQuestion
// must set the type before calling it.
void readCorrect(FileReader& reader, const Fields& fields, Question& question) {
    const YAML::Node* node = fields.find("correct");
    if (!node) {
        reader.problem(fields.mapLine(), QStringLiteral("missing key 'correct'"));
        return;
    }
    const int line = fields.line("correct");
    if (!node->IsSequence()) {
        reader.problem(line, QStringLiteral("correct must be a list of choice positions 1 to "
                                            "4, such as [2]"));
        return;
    }
    int count = 0;
    for (const YAML::Node& item : *node) {
        int position = 0;
        // Items that are not whole numbers from 1 to 4 are reported and skipped, and they do not
        // count.
        if (!item.IsScalar() || !YAML::convert<int>::decode(item, position) || position < 1 ||
            position > kChoiceCount) {
            const QString given = item.IsScalar() ? quoted(QString::fromStdString(item.Scalar()))
                                                  : QStringLiteral("a list or mapping");
            reader.problem(
                line, QStringLiteral("correct holds %1, not a choice position 1 to 4").arg(given));
            continue;
        }
        bool& mark = question.correct[static_cast<size_t>(position - 1)];
        // A repeated position is reported but still counted. So [2, 2] on a single_answer question
        // also gives "exactly one correct choice, not 2".
        if (mark)
            reader.problem(line, QStringLiteral("correct names choice %1 twice").arg(position));
        mark = true;
        ++count;
    }
    // "No correct choice" is reported only for an empty list. A list made only of invalid items
    // already has a problem for each item.
    if (count == 0 && node->size() == 0)
        reader.problem(line, QStringLiteral("no correct choice; at least one is required"));
    else if (question.type == kSingleAnswer && count > 1)
        reader.problem(line, QStringLiteral("a single_answer question has exactly one correct "
                                            "choice, not %1")
                                 .arg(count));
}

// Handles three cases. A missing key leaves the default empty text, exhibit: null stores nullopt,
// and a text is stored as written. Only a non-empty path is checked through exhibitFile against
// rules.exhibitBase.
void readExhibit(FileReader& reader, const Fields& fields, const QuestionRules& rules,
                 Question& question) {
    const YAML::Node* node = fields.find("exhibit");
    if (!node)
        return; // no exhibit: diagram1 stays an empty text
    if (node->IsNull()) {
        question.exhibit = std::nullopt; // `exhibit: null` stores NULL
        return;
    }
    const int line = fields.line("exhibit");
    if (!node->IsScalar()) {
        reader.problem(line, QStringLiteral("exhibit must be a file path"));
        return;
    }
    const QString path = QString::fromStdString(node->Scalar());
    question.exhibit = path;
    if (path.isEmpty())
        return;
    exhibitFile(reader, line, path, rules.exhibitBase);
}

// Every field is read even when the id fails, so each of the item's problems is reported. stemLine
// gets the question key's line for the stem record.
std::optional<Question> readQuestion(FileReader& reader, const YAML::Node& item, int line,
                                     const QuestionRules& rules, int& stemLine) {
    const auto fields = reader.fields(item, line, QStringLiteral("a question"),
                                      {"id", "category", "objective", "type", "question", "choices",
                                       "correct", "explanation", "exhibit"});
    if (!fields)
        return std::nullopt;
    Question question;
    const QuestionHead head = readQuestionHead(reader, *fields, rules);
    // An invalid category falls back to 0. The question is dropped only when the head has no id.
    question.id = head.id.value_or(0);
    question.category = head.category.value_or(0);
    question.objective = head.objective;
    const auto type = reader.text(*fields, "type", Empty::Allowed);
    if (type) {
        question.type = *type;
        checkType(reader, *fields, *type, rules);
    }
    question.question = reader.text(*fields, "question", Empty::Refused).value_or(QString());
    stemLine = fields->line("question");
    readChoices(reader, *fields, question);
    readCorrect(reader, *fields, question);
    question.explanation = reader.text(*fields, "explanation", Empty::Refused).value_or(QString());
    readExhibit(reader, *fields, rules, question);
    if (!head.id)
        return std::nullopt;
    return question;
}

// rules is taken by value, so one exam's any_question_type never carries over to the other exams
// or to the pool.
void readExam(int exam, const QString& path, const QString& label, QuestionRules rules,
              const SourceOptions& options, LoadedSource& result, std::vector<StemAt>& stems) {
    FileReader reader(label, result.problems);
    const auto root = parseFile(path, reader);
    if (!root)
        return;
    const auto fields = reader.fields(*root, 1, QStringLiteral("an exam file"),
                                      {"exam", "questions", "any_question_type"});
    if (!fields)
        return;
    // The exam key must be 1 to 3 and match the file's number. For example, exam: 2 inside
    // exam3.yaml is reported against the name exam3.yaml.
    const auto number = reader.integer(*fields, "exam", 1, kExamCount);
    if (number && *number != exam) {
        reader.problem(fields->line("exam"),
                       QStringLiteral("exam %1 does not match the file name %2")
                           .arg(*number)
                           .arg(examFileName(exam)));
    }
    rules.anyQuestionType = reader.flag(*fields, "any_question_type");
    const YAML::Node* list = fields->find("questions");
    const int line = fields->line("questions");
    if (!list || !list->IsSequence() || list->size() == 0) {
        reader.problem(line, QStringLiteral("questions must be a list of at least one question"));
        return;
    }
    // Questions for exam k go to index k-1.
    auto& questions = result.bank.exams[static_cast<size_t>(exam - 1)];
    readQuestionList(reader, *list, line, rules, readQuestion, questions, stems);
    // The count is of list items, including any that readQuestion dropped, so a faulty item still
    // counts toward the expected number.
    const int count = static_cast<int>(list->size());
    if (options.expectedQuestions && count != *options.expectedQuestions) {
        reader.problem(line, QStringLiteral("%1 questions given; the exam must have %2")
                                 .arg(count)
                                 .arg(*options.expectedQuestions));
    }
}

// The practice pool: `pool: true` and its questions, each with an objective.
void readPool(const QString& path, const QString& label, QuestionRules rules, LoadedSource& result,
              std::vector<StemAt>& stems) {
    // The rules copy gets a required objective and the pool's ID range, so the exam readers never
    // see these settings.
    FileReader reader(label, result.problems);
    const auto root = parseFile(path, reader);
    if (!root)
        return;
    int line = 1;
    // The file must carry the pool flag. line is filled with where the question list stands.
    const auto list =
        flaggedQuestionList(reader, *root, "pool", QStringLiteral("the pool file"), line);
    if (!list)
        return;
    rules.objectiveRequired = true;
    rules.firstId = kPoolFirstId;
    rules.lastId = kPoolLastId;
    readQuestionList(reader, *list, line, rules, readQuestion, result.bank.pool, stems);
}

// Every objective needs `minimum` questions over the exams and the pool together, the pool's
// performance-based questions included.
void checkObjectiveCounts(const QString& label, const ObjectiveCatalog& catalog, int minimum,
                          LoadedSource& result) {
    // Counts are keyed by objective text. A question with an empty objective is counted under an
    // empty key that no listed objective uses.
    std::map<QString, int> counts;
    for (const auto& exam : result.bank.exams) {
        for (const Question& question : exam)
            ++counts[question.objective];
    }
    for (const Question& question : result.bank.pool)
        ++counts[question.objective];
    for (const data::performance::Question& question : result.bank.performance)
        ++counts[question.objective];
    FileReader reader(label, result.problems);
    for (const Objective& objective : result.bank.objectives) {
        // operator[] yields 0 for an objective no question names. For example, with a minimum of
        // 3, an objective with one exam question and one pool question reports "has 2
        // question(s)".
        const int count = counts[objective.number];
        if (count < minimum)
            reader.problem(catalog.line.at(objective.number),
                           QStringLiteral("objective %1 has %2 question(s) over the exams and "
                                          "the pool; every objective needs at least %3")
                               .arg(quoted(objective.number))
                               .arg(count)
                               .arg(minimum));
    }
}

// A stem too close to an earlier one is reported where the later one stands.
void checkStems(const std::vector<StemAt>& stems, QStringList& problems) {
    // Compares each stem with every earlier one, so each close pair is reported once, at the later
    // stem. A stem close to two earlier stems gets two problems.
    for (std::size_t later = 1; later < stems.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const double similarity = jaccard(stems[earlier].shingles, stems[later].shingles);
            if (similarity < kStemSimilarityLimit)
                continue;
            const StemAt& a = stems[earlier];
            const StemAt& b = stems[later];
            problems << QStringLiteral("%1:%2: the stem is too close to that of question %3 "
                                       "(%4:%5): %6% of their word triples are shared; "
                                       "%7% or more is refused")
                            .arg(b.label, QString::number(b.line), QString::number(a.id), a.label,
                                 QString::number(a.line), QString::number(qRound(similarity * 100)),
                                 QString::number(qRound(kStemSimilarityLimit * 100)));
        }
    }
}

// Returns the number of categories exam files may use, 0 when the list is unusable.
int readCategoriesFile(const QString& path, const QString& label, const SourceOptions& options,
                       LoadedSource& result, ObjectiveCatalog& catalog) {
    // Returns 0 when the file fails to parse, lacks usable fields or has no categories key.
    FileReader reader(label, result.problems);
    const auto root = parseFile(path, reader);
    if (!root)
        return 0;
    const auto fields = reader.fields(*root, 1, QStringLiteral("the categories file"),
                                      {"test_information", "categories"});
    if (!fields)
        return 0;
    // A missing test_information is reported, but the categories are still read.
    if (const YAML::Node* info = fields->find("test_information"))
        readTestInformation(reader, *info, fields->line("test_information"), options,
                            result.bank.information);
    else
        reader.problem(1, QStringLiteral("missing key 'test_information'"));
    const YAML::Node* list = fields->find("categories");
    if (!list) {
        reader.problem(1, QStringLiteral("missing key 'categories'"));
        return 0;
    }
    const bool usable =
        readCategories(reader, *list, fields->line("categories"), result.bank, catalog);
    // An unusable list gives 0 even though its categories were appended, so later checks on
    // question category numbers use 0 and not a list that is wrong.
    return usable ? static_cast<int>(result.bank.categories.size()) : 0;
}

} // namespace

QString categoriesFileName() {
    return QStringLiteral("categories.yaml");
}

// Exam numbers start at 1, so exam 2 reads "exam2.yaml".
QString examFileName(int exam) {
    return QStringLiteral("exam%1.yaml").arg(exam);
}

QString poolFileName() {
    return QStringLiteral("pool.yaml");
}

QString performanceFileName() {
    return QStringLiteral("performance.yaml");
}

LoadedSource loadBankSource(const QString& sourceDir, const SourceOptions& options) {
    LoadedSource result;
    const QDir dir(sourceDir);
    // label builds the path shown in problems, avoiding a doubled slash: "src/" and "pool.yaml"
    // give "src/pool.yaml". Files are opened through dir.filePath.
    const auto label = [&sourceDir](const QString& name) {
        return sourceDir.endsWith(QLatin1Char('/')) ? sourceDir + name
                                                    : sourceDir + QLatin1Char('/') + name;
    };
    int categoryCount = 0;
    ObjectiveCatalog catalog;
    const QString categoriesPath = dir.filePath(categoriesFileName());
    // Without a categories file, the category count stays 0 and the catalog stays empty, but the
    // exams are still read and checked.
    if (!absent(categoriesPath, label(categoriesFileName()), result.problems))
        categoryCount = readCategoriesFile(categoriesPath, label(categoriesFileName()), options,
                                           result, catalog);

    QuestionRules rules;
    rules.categoryCount = categoryCount;
    rules.objectives = &catalog;
    std::vector<StemAt> stems;
    // Exhibit paths name the run folder's exhibits/, which content/exhibits becomes:
    // they are looked up beside the source folder.
    rules.exhibitBase = QDir(dir.absoluteFilePath(QStringLiteral("..")));
    for (int exam = 1; exam <= kExamCount; ++exam) {
        const QString path = dir.filePath(examFileName(exam));
        // With allowMissingExams, a missing exam is skipped without a problem. Otherwise absent
        // reports it. absent also reports a path that exists but is not a regular file.
        if (options.allowMissingExams && !QFileInfo::exists(path))
            continue;
        if (!absent(path, label(examFileName(exam)), result.problems))
            readExam(exam, path, label(examFileName(exam)), rules, options, result, stems);
    }
    // The pool is optional: a source without one has the exams alone.
    const QString poolPath = dir.filePath(poolFileName());
    // The pool and performance readers share the same stems list as the exams, and they read after
    // them. Their stems are therefore checked against every exam stem.
    if (QFileInfo::exists(poolPath))
        readPool(poolPath, label(poolFileName()), rules, result, stems);
    // So are the performance-based questions.
    const QString performancePath = dir.filePath(performanceFileName());
    if (QFileInfo::exists(performancePath))
        reading::readPerformanceFile(performancePath, label(performanceFileName()), rules, result,
                                     stems);
    // This check needs every file read first, because counts span the exams, the pool and the
    // performance questions. It runs only when some category listed objectives and a positive
    // minimum was asked.
    if (catalog.listed && options.objectiveMinimum > 0)
        checkObjectiveCounts(label(categoriesFileName()), catalog, options.objectiveMinimum,
                             result);
    // Runs last, after every file has added its stems.
    checkStems(stems, result.problems);
    return result;
}

} // namespace bankbuilder
