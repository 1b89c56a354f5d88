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

} // namespace bankbuilder::reading
