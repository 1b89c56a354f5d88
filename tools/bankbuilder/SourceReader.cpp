/*
 * Reads YAML source files and checks them, collecting problems instead of stopping. A FileReader
 * adds each problem as "label:line: message" to a problem list that the caller shares. parseFile
 * loads a document. flaggedQuestionList then checks the root mapping and hands back its question
 * list. For each question, fields wraps a mapping and reports unknown or repeated keys. text,
 * integer and flag then read typed values from those fields. readQuestionHead, readObjective and
 * exhibitFile check what questions of every kind share, and IdOrder checks, across one file, that
 * IDs ascend.
 */
#include "bankbuilder/SourceReader.h"

#include <QFile>
#include <QFileInfo>

namespace bankbuilder::reading {

int lineOf(const YAML::Node& node, int fallback) {
    const int line = node.Mark().line;
    return line >= 0 ? line + 1 : fallback;
}

// A block scalar (`|`) keeps its last line break; the bank's texts never end in one.
QString withoutTrailingBreaks(QString text) {
    // Strips every trailing \n and \r, so "a\r\n\n" becomes "a". Breaks inside the text stay.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// Wraps a name for messages, so that key becomes 'key'.
QString quoted(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

void FileReader::problem(int line, const QString& message) {
    // One multi-argument arg(), so that a "%" in a path or a text is never taken for a
    // placeholder.
    problems_ << QStringLiteral("%1:%2: %3").arg(label_, QString::number(line), message);
}

// A node that is not a mapping is reported at the caller's line. Otherwise the fields come back
// even when keys are wrong, so the caller still reads the known ones.
std::optional<Fields> FileReader::fields(const YAML::Node& node, int line, const QString& what,
                                         const std::vector<std::string>& known) {
    if (!node.IsMap()) {
        problem(line, QStringLiteral("%1 must be a mapping of keys").arg(what));
        return std::nullopt;
    }
    Fields result(node, lineOf(node, line));
    // Only known keys enter `seen`, so an unknown key given twice is reported twice as unknown,
    // never as repeated.
    std::set<std::string> seen;
    // Fields::find returns the first match, so a repeated key's later value is reported here and
    // otherwise ignored.
    for (const Fields::Entry& entry : result.entries()) {
        const QString key = QString::fromStdString(entry.key);
        if (std::find(known.begin(), known.end(), entry.key) == known.end())
            problem(entry.line, QStringLiteral("unknown key %1").arg(quoted(key)));
        else if (!seen.insert(entry.key).second)
            problem(entry.line, QStringLiteral("key %1 is given twice").arg(quoted(key)));
    }
    return result;
}

std::optional<QString> FileReader::text(const Fields& fields, const char* key, Empty empty) {
    const YAML::Node* node = fields.find(key);
    if (!node)
        return missing(fields, key);
    // A YAML null (a key with nothing after it) is read as empty text. Sequences and mappings are
    // refused.
    if (!node->IsScalar() && !node->IsNull()) {
        problem(fields.line(key), QStringLiteral("%1 must be a text").arg(QLatin1String(key)));
        return std::nullopt;
    }
    const QString value =
        withoutTrailingBreaks(QString::fromStdString(node->IsNull() ? "" : node->Scalar()));
    // The test uses the trimmed value, so text made only of spaces counts as empty, but the
    // returned text keeps its spaces.
    if (empty == Empty::Refused && value.trimmed().isEmpty()) {
        problem(fields.line(key), QStringLiteral("%1 is empty").arg(QLatin1String(key)));
        return std::nullopt;
    }
    return value;
}

std::optional<int> FileReader::integer(const Fields& fields, const char* key, int min, int max) {
    const YAML::Node* node = fields.find(key);
    if (!node)
        return missing(fields, key);
    int value = 0;
    // A null or non-numeric scalar such as "ten" fails here. The range below is inclusive, so min
    // 1 and max 3 accept both 1 and 3.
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

bool FileReader::flag(const Fields& fields, const char* key) {
    const YAML::Node* node = fields.find(key);
    bool value = false;
    // An absent key reads as false with no problem, which suits optional switches. A value
    // yaml-cpp cannot read as a boolean is reported.
    if (node && (!node->IsScalar() || !YAML::convert<bool>::decode(*node, value)))
        problem(fields.line(key),
                QStringLiteral("%1 must be true or false").arg(QLatin1String(key)));
    return value;
}

std::nullopt_t FileReader::missing(const Fields& fields, const char* key) {
    // An absent key has no line of its own, so the problem goes on the mapping's line. Returning
    // nullopt_t lets text and integer hand it straight back as their empty result.
    problem(fields.mapLine(), QStringLiteral("missing key %1").arg(quoted(QLatin1String(key))));
    return std::nullopt;
}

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

std::optional<QString> readObjective(FileReader& reader, const Fields& fields,
                                     const QuestionRules& rules, std::optional<int> category) {
    // An objective is required when the rules ask for one directly, or when categories.yaml lists
    // objectives at all.
    const bool required = rules.objectiveRequired || (rules.objectives && rules.objectives->listed);
    if (!fields.find("objective")) {
        if (required)
            reader.problem(fields.mapLine(),
                           QStringLiteral("the question has no objective; every question needs "
                                          "'objective' with a number that categories.yaml lists"));
        return std::nullopt;
    }
    // An objective that is present but empty or not text is already reported by text(), and no
    // lookup follows.
    auto number = reader.text(fields, "objective", Empty::Refused);
    if (!number)
        return std::nullopt;
    const int line = fields.line("objective");
    // With no catalog, a default iterator fills the slot. The next test checks rules.objectives
    // first, so that iterator is never compared or dereferenced.
    const auto listed = rules.objectives ? rules.objectives->category.find(*number)
                                         : std::map<QString, int>::const_iterator();
    // Without a catalog, every given objective counts as unlisted. When the question's category
    // failed to read, the category comparison is skipped, so one bad category does not also yield
    // an objective problem.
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
    // The number is returned even after a problem, so the head still carries what the author
    // wrote.
    return number;
}

QuestionHead readQuestionHead(FileReader& reader, const Fields& fields,
                              const QuestionRules& rules) {
    QuestionHead head;
    head.id = reader.integer(fields, "id", rules.firstId, rules.lastId);
    // A categoryCount of 5 allows categories 0 to 4. A count of 0 lets any non-negative category
    // pass.
    const int maxCategory = rules.categoryCount > 0 ? rules.categoryCount - 1 : INT_MAX;
    head.category = reader.integer(fields, "category", 0, maxCategory);
    // Only an absent objective, or one that text() refused, becomes an empty string here.
    head.objective = readObjective(reader, fields, rules, head.category).value_or(QString());
    return head;
}

std::optional<QString> exhibitFile(FileReader& reader, int line, const QString& path,
                                   const QDir& exhibitBase) {
    // The program hands the path to the picture loader as it stands, in its run folder.
    if (QDir::isAbsolutePath(path)) {
        reader.problem(line, QStringLiteral("exhibit %1 must be a path relative to the run "
                                            "folder, such as exhibits/e1-q1005.svg")
                                 .arg(path));
        return std::nullopt;
    }
    // cleanPath folds . and .. segments, so exhibits/../e1.svg under /src becomes /src/e1.svg. The
    // existence check and the returned path use this resolved form.
    const QString file = QDir::cleanPath(exhibitBase.absoluteFilePath(path));
    if (!QFileInfo(file).isFile()) {
        reader.problem(line,
                       QStringLiteral("exhibit %1 does not exist (looked for %2)").arg(path, file));
        return std::nullopt;
    }
    return file;
}

std::optional<YAML::Node> flaggedQuestionList(FileReader& reader, const YAML::Node& root,
                                              const char* flag, const QString& what, int& line) {
    const auto fields = reader.fields(root, 1, what, {flag, "questions"});
    if (!fields)
        return std::nullopt;
    const QString name = QString::fromLatin1(flag);
    if (!fields->find(flag))
        reader.problem(1, QStringLiteral("missing key %1").arg(quoted(name)));
    else if (!reader.flag(*fields, flag))
        reader.problem(fields->line(flag), QStringLiteral("%1 must be true").arg(name));
    const YAML::Node* list = fields->find("questions");
    // `line` is set before the list check, so the caller gets the questions key's line, or the
    // root's, even when nothing comes back.
    line = fields->line("questions");
    // An empty list passes. A missing key, a null value or a mapping is refused.
    if (!list || !list->IsSequence()) {
        reader.problem(line, QStringLiteral("questions must be a list (it may be empty)"));
        return std::nullopt;
    }
    return *list;
}

void IdOrder::check(FileReader& reader, int line, int id) {
    // A repeated id is reported only as a duplicate, never also as out of order.
    if (!seen_.insert(id).second) {
        reader.problem(line,
                       QStringLiteral("duplicate id %1; ids must be unique and ascending").arg(id));
    } else if (id < previous_) {
        reader.problem(line, QStringLiteral("id %1 follows the higher id %2; ids must be unique "
                                            "and ascending")
                                 .arg(id)
                                 .arg(previous_));
    }
    // previous_ keeps the highest id so far. In 3, 7, 5, 6, both 5 and 6 are reported as following
    // 7. It starts at 0, so any first id of 0 or more passes.
    previous_ = std::max(previous_, id);
}

} // namespace bankbuilder::reading
