#pragma once

#include "bankbuilder/StemSimilarity.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The pieces every reader of a source file shares (BankSource.cpp, PerformanceSource.cpp):
// fields by key with their lines, problems reported as "file:line: message", and the checks
// that questions of every kind pass alike.
namespace bankbuilder::reading {

int lineOf(const YAML::Node& node, int fallback);

// A block scalar (`|`) keeps its last line break; the bank's texts never end in one.
QString withoutTrailingBreaks(QString text);

QString quoted(const QString& text);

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

    void problem(int line, const QString& message);

    // A mapping's fields; unknown and repeated keys are problems, since a misspelt key
    // would otherwise vanish silently.
    std::optional<Fields> fields(const YAML::Node& node, int line, const QString& what,
                                 const std::vector<std::string>& known);

    std::optional<QString> text(const Fields& fields, const char* key, Empty empty);
    std::optional<int> integer(const Fields& fields, const char* key, int min, int max);
    bool flag(const Fields& fields, const char* key);

private:
    std::nullopt_t missing(const Fields& fields, const char* key);

    QString label_;
    QStringList& problems_;
};

// Parses a file; a missing or unparsable file is reported and yields nothing.
std::optional<YAML::Node> parseFile(const QString& path, FileReader& reader);

// The objectives categories.yaml lists, with where each stands, for the questions' checks.
struct ObjectiveCatalog {
    bool listed = false;             // categories.yaml lists objectives: every question needs one
    std::map<QString, int> category; // by number
    std::map<QString, int> line;     // by number, in categories.yaml
};

// What every question of one file is checked against.
struct QuestionRules {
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

// A question's `objective`: the number, when one is given, which categories.yaml must list
// under the question's category; a problem too when it is required and missing.
std::optional<QString> readObjective(FileReader& reader, const Fields& fields,
                                     const QuestionRules& rules, std::optional<int> category);

// What every question has, whatever its kind: its ID in the file's range, its category and its
// objective (readObjective), each reported when it is wrong.
struct QuestionHead {
    std::optional<int> id;
    std::optional<int> category;
    QString objective;
};
QuestionHead readQuestionHead(FileReader& reader, const Fields& fields, const QuestionRules& rules);

// Checks an exhibit path given at `line`: relative to the run folder, and a file beside the
// source folder. Returns the file's path when it is there.
std::optional<QString> exhibitFile(FileReader& reader, int line, const QString& path,
                                   const QDir& exhibitBase);

// The question list of a file that holds `flag: true` and `questions:` (the pool and the
// performance-based questions); none, with the problem reported, when it is not a list.
std::optional<YAML::Node> flaggedQuestionList(FileReader& reader, const YAML::Node& root,
                                              const char* flag, const QString& what, int& line);

// Checks that the IDs of one file ascend without repeats, as they are read.
class IdOrder {
public:
    void check(FileReader& reader, int line, int id);

private:
    std::set<int> seen_;
    int previous_ = 0;
};

// Reads a file's list of questions in order, each with
// `readOne(reader, item, line, rules, stemLine)`, which returns the question or nothing and
// sets the line of its stem; checks that their IDs ascend without repeats and notes each
// stem for the check of stems that are too alike.
template <typename Question, typename ReadOne>
void readQuestionList(FileReader& reader, const YAML::Node& list, int line,
                      const QuestionRules& rules, ReadOne readOne, std::vector<Question>& questions,
                      std::vector<StemAt>& stems) {
    IdOrder ids;
    for (const YAML::Node& item : list) {
        const int itemLine = lineOf(item, line);
        int stemLine = itemLine;
        std::optional<Question> question = readOne(reader, item, itemLine, rules, stemLine);
        if (!question)
            continue;
        const int id = static_cast<int>(question->id);
        if (!question->question.trimmed().isEmpty())
            stems.push_back({id, reader.label(), stemLine, stemShingles(question->question)});
        ids.check(reader, itemLine, id);
        questions.push_back(std::move(*question));
    }
}

} // namespace bankbuilder::reading
