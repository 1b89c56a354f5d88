#include "bankbuilder/BankSource.h"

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

const QString kSingleAnswer = QStringLiteral("single_answer");
const QString kMultipleAnswer = QStringLiteral("multiple_answer");

int lineOf(const YAML::Node& node, int fallback) {
    const int line = node.Mark().line;
    return line >= 0 ? line + 1 : fallback;
}

// A block scalar (`|`) keeps its last line break; the bank's texts never end in one.
QString withoutTrailingBreaks(QString text) {
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

QString quoted(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The entries of one YAML mapping by key, each with the line its key stands on.
class Fields {
public:
    Fields(const YAML::Node& map, int line) : line_(line) {
        for (const auto& entry : map) {
            const std::string key = entry.first.IsScalar() ? entry.first.Scalar() : std::string();
            entries_.push_back({key, entry.second, lineOf(entry.first, line)});
        }
    }

    const YAML::Node* find(const char* key) const {
        const auto it = std::find_if(entries_.begin(), entries_.end(),
                                     [key](const Entry& entry) { return entry.key == key; });
        return it == entries_.end() ? nullptr : &it->value;
    }
    // The line of the key, or of the mapping when the key is absent.
    int line(const char* key) const {
        for (const Entry& entry : entries_) {
            if (entry.key == key)
                return entry.line;
        }
        return line_;
    }
    int mapLine() const { return line_; }

    struct Entry {
        std::string key;
        YAML::Node value;
        int line;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    int line_;
};

enum class Empty { Allowed, Refused };

// One source file being read. Every problem is recorded with the file and a line, and
// reading goes on, so that one run reports everything an author has to fix.
class FileReader {
public:
    FileReader(QString label, QStringList& problems)
        : label_(std::move(label)), problems_(problems) {}

    const QString& label() const { return label_; }

    void problem(int line, const QString& message) {
        // One multi-argument arg(), so that a "%" in a path or a text is never taken for a
        // placeholder.
        problems_ << QStringLiteral("%1:%2: %3").arg(label_, QString::number(line), message);
    }

    // A mapping's fields; unknown and repeated keys are problems, since a misspelt key
    // would otherwise vanish silently.
    std::optional<Fields> fields(const YAML::Node& node, int line, const QString& what,
                                 const std::vector<std::string>& known) {
        if (!node.IsMap()) {
            problem(line, QStringLiteral("%1 must be a mapping of keys").arg(what));
            return std::nullopt;
        }
        Fields result(node, lineOf(node, line));
        std::set<std::string> seen;
        for (const Fields::Entry& entry : result.entries()) {
            const QString key = QString::fromStdString(entry.key);
            if (std::find(known.begin(), known.end(), entry.key) == known.end())
                problem(entry.line, QStringLiteral("unknown key %1").arg(quoted(key)));
            else if (!seen.insert(entry.key).second)
                problem(entry.line, QStringLiteral("key %1 is given twice").arg(quoted(key)));
        }
        return result;
    }

    std::optional<QString> text(const Fields& fields, const char* key, Empty empty) {
        const YAML::Node* node = fields.find(key);
        if (!node)
            return missing(fields, key);
        if (!node->IsScalar() && !node->IsNull()) {
            problem(fields.line(key), QStringLiteral("%1 must be a text").arg(QLatin1String(key)));
            return std::nullopt;
        }
        const QString value =
            withoutTrailingBreaks(QString::fromStdString(node->IsNull() ? "" : node->Scalar()));
        if (empty == Empty::Refused && value.trimmed().isEmpty()) {
            problem(fields.line(key), QStringLiteral("%1 is empty").arg(QLatin1String(key)));
            return std::nullopt;
        }
        return value;
    }

    std::optional<int> integer(const Fields& fields, const char* key, int min, int max) {
        const YAML::Node* node = fields.find(key);
        if (!node)
            return missing(fields, key);
        int value = 0;
        if (!node->IsScalar() || !YAML::convert<int>::decode(*node, value)) {
            problem(fields.line(key),
                    QStringLiteral("%1 must be a whole number").arg(QLatin1String(key)));
            return std::nullopt;
        }
        if (value < min || value > max) {
            problem(fields.line(key), QStringLiteral("%1 %2 is out of range %3 to %4")
                                          .arg(QLatin1String(key))
                                          .arg(value)
                                          .arg(min)
                                          .arg(max));
            return std::nullopt;
        }
        return value;
    }

    bool flag(const Fields& fields, const char* key) {
        const YAML::Node* node = fields.find(key);
        bool value = false;
        if (node && (!node->IsScalar() || !YAML::convert<bool>::decode(*node, value)))
            problem(fields.line(key),
                    QStringLiteral("%1 must be true or false").arg(QLatin1String(key)));
        return value;
    }

private:
    std::nullopt_t missing(const Fields& fields, const char* key) {
        problem(fields.mapLine(), QStringLiteral("missing key %1").arg(quoted(QLatin1String(key))));
        return std::nullopt;
    }

    QString label_;
    QStringList& problems_;
};

// Parses a file; a missing or unparsable file is reported and yields nothing.
std::optional<YAML::Node> parseFile(const QString& path, FileReader& reader) {
    try {
        return YAML::LoadFile(QFile::encodeName(path).toStdString());
    } catch (const YAML::BadFile&) {
        reader.problem(1, QStringLiteral("the file cannot be read"));
    } catch (const YAML::ParserException& error) {
        reader.problem(
            error.mark.line >= 0 ? error.mark.line + 1 : 1,
            QStringLiteral("YAML syntax error: %1").arg(QString::fromStdString(error.msg)));
    }
    return std::nullopt;
}

bool absent(const QString& path, const QString& label, QStringList& problems) {
    if (QFileInfo(path).isFile())
        return false;
    problems << QStringLiteral("%1: the file does not exist").arg(label);
    return true;
}

void readTestInformation(FileReader& reader, const YAML::Node& node, int line,
                         const SourceOptions& options, TestInformation& info) {
    const auto fields =
        reader.fields(node, line, QStringLiteral("test_information"),
                      {"test_name", "author_name", "copyright_date", "test_description",
                       "test_disclaimer", "number_of_questions"});
    if (!fields)
        return;
    info.testName = reader.text(*fields, "test_name", Empty::Refused).value_or(QString());
    info.authorName = reader.text(*fields, "author_name", Empty::Allowed).value_or(QString());
    info.copyrightDate = reader.text(*fields, "copyright_date", Empty::Allowed).value_or(QString());
    info.description = reader.text(*fields, "test_description", Empty::Allowed).value_or(QString());
    info.disclaimer = reader.text(*fields, "test_disclaimer", Empty::Allowed).value_or(QString());
    const auto count = reader.integer(*fields, "number_of_questions", 1, INT_MAX);
    info.numberOfQuestions = count.value_or(0);
    if (count && options.expectedQuestions && *count != *options.expectedQuestions) {
        reader.problem(fields->line("number_of_questions"),
                       QStringLiteral("number_of_questions is %1, but every exam must have %2")
                           .arg(*count)
                           .arg(*options.expectedQuestions));
    }
}

// The objectives categories.yaml lists, with where each stands, for the questions' checks.
struct ObjectiveCatalog {
    bool listed = false;             // categories.yaml lists objectives: every question needs one
    std::map<QString, int> category; // by number
    std::map<QString, int> line;     // by number, in categories.yaml
};

void readObjectives(FileReader& reader, const YAML::Node& node, int line, int category, Bank& bank,
                    ObjectiveCatalog& catalog) {
    if (!node.IsSequence()) {
        reader.problem(line, QStringLiteral("objectives must be a list"));
        return;
    }
    static const QRegularExpression numbered(QStringLiteral("^([0-9]+)\\.([0-9]+)$"));
    catalog.listed = true;
    for (const YAML::Node& item : node) {
        const int itemLine = lineOf(item, line);
        const auto fields =
            reader.fields(item, itemLine, QStringLiteral("an objective"), {"number", "title"});
        if (!fields)
            continue;
        const auto number = reader.text(*fields, "number", Empty::Refused);
        const auto title = reader.text(*fields, "title", Empty::Refused);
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
        catalog.line[*number] = numberLine;
        bank.objectives.push_back({*number, category, title.value_or(QString())});
    }
}

// Returns whether the category list is usable, so that exams check their questions'
// category numbers only against a list that makes sense.
bool readCategories(FileReader& reader, const YAML::Node& node, int line, Bank& bank,
                    ObjectiveCatalog& catalog) {
    std::vector<Category>& categories = bank.categories;
    if (!node.IsSequence()) {
        reader.problem(line, QStringLiteral("categories must be a list"));
        return false;
    }
    const int count = static_cast<int>(node.size());
    bool usable = true;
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
        if (id && *id != index) {
            reader.problem(fields->line("id"),
                           QStringLiteral("category id %1 is out of order: expected %2 (ids run "
                                          "0 to n-1 in order)")
                               .arg(*id)
                               .arg(index));
        }
        const auto name = reader.text(*fields, "name", Empty::Refused);
        if (fields->find("weight"))
            reader.integer(*fields, "weight", 0, 100);
        usable = usable && id == index && name;
        categories.push_back({index, name.value_or(QString())});
        if (const YAML::Node* objectives = fields->find("objectives"))
            readObjectives(reader, *objectives, fields->line("objectives"), index, bank, catalog);
    }
    return usable;
}

// What every question of one exam file is checked against.
struct ExamRules {
    int categoryCount = 0; // 0 when the category list is unusable: no range check then
    bool anyQuestionType = false;
    QDir exhibitBase;
    const ObjectiveCatalog* objectives = nullptr;
    // The pool's questions need an objective even when categories.yaml lists none.
    bool objectiveRequired = false;
    int firstId = 1;
    int lastId = INT_MAX;
};

// Where each question's stem stands, for the check of stems that are too alike.
struct StemAt {
    int id = 0;
    QString label;
    int line = 0;
    Shingles shingles;
};

void checkType(FileReader& reader, const Fields& fields, const QString& type,
               const ExamRules& rules) {
    if (rules.anyQuestionType || type == kSingleAnswer || type == kMultipleAnswer)
        return;
    reader.problem(fields.line("type"),
                   QStringLiteral("type %1 must be single_answer or multiple_answer "
                                  "(any_question_type: true allows other values)")
                       .arg(quoted(type)));
}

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
        if (!choice.IsScalar() && !choice.IsNull()) {
            reader.problem(choiceLine, QStringLiteral("choice %1 is not a text (quote a choice "
                                                      "that holds \": \")")
                                           .arg(index + 1));
            continue;
        }
        const QString text = withoutTrailingBreaks(
            QString::fromStdString(choice.IsNull() ? std::string() : choice.Scalar()));
        if (text.trimmed().isEmpty())
            reader.problem(choiceLine, QStringLiteral("choice %1 is empty").arg(index + 1));
        question.choices[static_cast<size_t>(index)] = text;
    }
}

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
        if (!item.IsScalar() || !YAML::convert<int>::decode(item, position) || position < 1 ||
            position > kChoiceCount) {
            const QString given = item.IsScalar() ? quoted(QString::fromStdString(item.Scalar()))
                                                  : QStringLiteral("a list or mapping");
            reader.problem(
                line, QStringLiteral("correct holds %1, not a choice position 1 to 4").arg(given));
            continue;
        }
        bool& mark = question.correct[static_cast<size_t>(position - 1)];
        if (mark)
            reader.problem(line, QStringLiteral("correct names choice %1 twice").arg(position));
        mark = true;
        ++count;
    }
    if (count == 0 && node->size() == 0)
        reader.problem(line, QStringLiteral("no correct choice; at least one is required"));
    else if (question.type == kSingleAnswer && count > 1)
        reader.problem(line, QStringLiteral("a single_answer question has exactly one correct "
                                            "choice, not %1")
                                 .arg(count));
}

void readExhibit(FileReader& reader, const Fields& fields, const ExamRules& rules,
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
    // The program hands diagram1 to the picture loader as it stands, in its run folder.
    if (QDir::isAbsolutePath(path)) {
        reader.problem(line, QStringLiteral("exhibit %1 must be a path relative to the run "
                                            "folder, such as exhibits/e1-q1005.svg")
                                 .arg(path));
        return;
    }
    const QString file = QDir::cleanPath(rules.exhibitBase.absoluteFilePath(path));
    if (!QFileInfo(file).isFile())
        reader.problem(line,
                       QStringLiteral("exhibit %1 does not exist (looked for %2)").arg(path, file));
}

void readObjective(FileReader& reader, const Fields& fields, const ExamRules& rules,
                   std::optional<int> category, Question& question) {
    const bool required = rules.objectiveRequired || (rules.objectives && rules.objectives->listed);
    if (!fields.find("objective")) {
        if (required)
            reader.problem(fields.mapLine(),
                           QStringLiteral("the question has no objective; every question needs "
                                          "'objective' with a number that categories.yaml lists"));
        return;
    }
    const auto number = reader.text(fields, "objective", Empty::Refused);
    if (!number)
        return;
    question.objective = *number;
    const int line = fields.line("objective");
    const auto listed = rules.objectives ? rules.objectives->category.find(*number)
                                         : std::map<QString, int>::const_iterator();
    if (!rules.objectives || listed == rules.objectives->category.end()) {
        reader.problem(line, QStringLiteral("objective %1 does not exist: categories.yaml does "
                                            "not list it")
                                 .arg(quoted(*number)));
    } else if (category && listed->second != *category) {
        reader.problem(line, QStringLiteral("objective %1 belongs to category %2, not to the "
                                            "question's category %3")
                                 .arg(quoted(*number))
                                 .arg(listed->second)
                                 .arg(*category));
    }
}

std::optional<Question> readQuestion(FileReader& reader, const YAML::Node& item, int line,
                                     const ExamRules& rules, int& stemLine) {
    const auto fields = reader.fields(item, line, QStringLiteral("a question"),
                                      {"id", "category", "objective", "type", "question", "choices",
                                       "correct", "explanation", "exhibit"});
    if (!fields)
        return std::nullopt;
    Question question;
    const auto id = reader.integer(*fields, "id", rules.firstId, rules.lastId);
    question.id = id.value_or(0);
    const int maxCategory = rules.categoryCount > 0 ? rules.categoryCount - 1 : INT_MAX;
    const auto category = reader.integer(*fields, "category", 0, maxCategory);
    question.category = category.value_or(0);
    readObjective(reader, *fields, rules, category, question);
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
    if (!id)
        return std::nullopt;
    return question;
}

// Reads the questions in order and checks that their IDs ascend without repeats.
void readQuestions(FileReader& reader, const YAML::Node& list, int line, const ExamRules& rules,
                   std::vector<Question>& questions, std::vector<StemAt>& stems) {
    std::set<int> seen;
    int previous = 0;
    for (const YAML::Node& item : list) {
        const int itemLine = lineOf(item, line);
        int stemLine = itemLine;
        auto question = readQuestion(reader, item, itemLine, rules, stemLine);
        if (!question)
            continue;
        if (!question->question.trimmed().isEmpty())
            stems.push_back(
                {question->id, reader.label(), stemLine, stemShingles(question->question)});
        const int id = question->id;
        if (!seen.insert(id).second) {
            reader.problem(itemLine, QStringLiteral("duplicate id %1; ids must be unique and "
                                                    "ascending")
                                         .arg(id));
        } else if (id < previous) {
            reader.problem(itemLine, QStringLiteral("id %1 follows the higher id %2; ids must "
                                                    "be unique and ascending")
                                         .arg(id)
                                         .arg(previous));
        }
        previous = std::max(previous, id);
        questions.push_back(std::move(*question));
    }
}

void readExam(int exam, const QString& path, const QString& label, ExamRules rules,
              const SourceOptions& options, LoadedSource& result, std::vector<StemAt>& stems) {
    FileReader reader(label, result.problems);
    const auto root = parseFile(path, reader);
    if (!root)
        return;
    const auto fields = reader.fields(*root, 1, QStringLiteral("an exam file"),
                                      {"exam", "questions", "any_question_type"});
    if (!fields)
        return;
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
    auto& questions = result.bank.exams[static_cast<size_t>(exam - 1)];
    readQuestions(reader, *list, line, rules, questions, stems);
    const int count = static_cast<int>(list->size());
    if (options.expectedQuestions && count != *options.expectedQuestions) {
        reader.problem(line, QStringLiteral("%1 questions given; the exam must have %2")
                                 .arg(count)
                                 .arg(*options.expectedQuestions));
    }
}

// The practice pool: `pool: true` and its questions, each with an objective.
void readPool(const QString& path, const QString& label, ExamRules rules, LoadedSource& result,
              std::vector<StemAt>& stems) {
    FileReader reader(label, result.problems);
    const auto root = parseFile(path, reader);
    if (!root)
        return;
    const auto fields =
        reader.fields(*root, 1, QStringLiteral("the pool file"), {"pool", "questions"});
    if (!fields)
        return;
    if (!fields->find("pool"))
        reader.problem(1, QStringLiteral("missing key 'pool'"));
    else if (!reader.flag(*fields, "pool"))
        reader.problem(fields->line("pool"), QStringLiteral("pool must be true"));
    const YAML::Node* list = fields->find("questions");
    const int line = fields->line("questions");
    if (!list || !list->IsSequence()) {
        reader.problem(line, QStringLiteral("questions must be a list (it may be empty)"));
        return;
    }
    rules.objectiveRequired = true;
    rules.firstId = kPoolFirstId;
    rules.lastId = kPoolLastId;
    readQuestions(reader, *list, line, rules, result.bank.pool, stems);
}

// Every objective needs `minimum` questions over the exams and the pool together.
void checkObjectiveCounts(const QString& label, const ObjectiveCatalog& catalog, int minimum,
                          LoadedSource& result) {
    std::map<QString, int> counts;
    for (const auto& exam : result.bank.exams) {
        for (const Question& question : exam)
            ++counts[question.objective];
    }
    for (const Question& question : result.bank.pool)
        ++counts[question.objective];
    FileReader reader(label, result.problems);
    for (const Objective& objective : result.bank.objectives) {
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
    FileReader reader(label, result.problems);
    const auto root = parseFile(path, reader);
    if (!root)
        return 0;
    const auto fields = reader.fields(*root, 1, QStringLiteral("the categories file"),
                                      {"test_information", "categories"});
    if (!fields)
        return 0;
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
    return usable ? static_cast<int>(result.bank.categories.size()) : 0;
}

} // namespace

QString categoriesFileName() {
    return QStringLiteral("categories.yaml");
}

QString examFileName(int exam) {
    return QStringLiteral("exam%1.yaml").arg(exam);
}

QString poolFileName() {
    return QStringLiteral("pool.yaml");
}

LoadedSource loadBankSource(const QString& sourceDir, const SourceOptions& options) {
    LoadedSource result;
    const QDir dir(sourceDir);
    const auto label = [&sourceDir](const QString& name) {
        return sourceDir.endsWith(QLatin1Char('/')) ? sourceDir + name
                                                    : sourceDir + QLatin1Char('/') + name;
    };
    int categoryCount = 0;
    ObjectiveCatalog catalog;
    const QString categoriesPath = dir.filePath(categoriesFileName());
    if (!absent(categoriesPath, label(categoriesFileName()), result.problems))
        categoryCount = readCategoriesFile(categoriesPath, label(categoriesFileName()), options,
                                           result, catalog);

    ExamRules rules;
    rules.categoryCount = categoryCount;
    rules.objectives = &catalog;
    std::vector<StemAt> stems;
    // Exhibit paths name the run folder's exhibits/, which content/exhibits becomes:
    // they are looked up beside the source folder.
    rules.exhibitBase = QDir(dir.absoluteFilePath(QStringLiteral("..")));
    for (int exam = 1; exam <= kExamCount; ++exam) {
        const QString path = dir.filePath(examFileName(exam));
        if (options.allowMissingExams && !QFileInfo::exists(path))
            continue;
        if (!absent(path, label(examFileName(exam)), result.problems))
            readExam(exam, path, label(examFileName(exam)), rules, options, result, stems);
    }
    // The pool is optional: a source without one has the exams alone.
    const QString poolPath = dir.filePath(poolFileName());
    if (QFileInfo::exists(poolPath))
        readPool(poolPath, label(poolFileName()), rules, result, stems);
    if (catalog.listed && options.objectiveMinimum > 0)
        checkObjectiveCounts(label(categoriesFileName()), catalog, options.objectiveMinimum,
                             result);
    checkStems(stems, result.problems);
    return result;
}

} // namespace bankbuilder
