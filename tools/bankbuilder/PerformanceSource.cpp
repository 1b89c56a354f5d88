/*
 * Reads the performance-based questions file into result.bank.performance, checking each question
 * as it is read. readPerformanceFile parses the file, finds its flagged question list, and hands
 * each entry to readQuestion through readQuestionList; the rules are narrowed to the performance
 * ID range and a required objective. readQuestion reads the shared head, the type and the exhibit,
 * then passes the kind-specific keys to readOrdering, readMatching, readHotSpot or readFillIn.
 * Every fault is reported through the FileReader and reading goes on, so one pass lists all
 * problems. A question is dropped only when its fields, type or ID cannot be read.
 */
#include "bankbuilder/PerformanceSource.h"

#include "bankbuilder/PictureSize.h"
#include "data/PerformanceQuestions.h"
#include "items/FillIn.h"
#include "items/HotSpotGeometry.h"

#include <QSet>

#include <functional>
#include <utility>

namespace bankbuilder::reading {
namespace {

namespace performance = data::performance;
using performance::Kind;

// A step, item, target, region name or accepted answer fits on a line of the window.
constexpr int kMaxPartLength = 200;

// Messages that hold an author's text fill every placeholder in one arg(), so that a "%" in the
// text is never taken for a placeholder.

// The keys that belong to one kind alone.
const std::vector<std::pair<const char*, Kind>> kKindKeys = {
    {"steps", Kind::Ordering},  {"targets", Kind::Matching}, {"items", Kind::Matching},
    {"regions", Kind::HotSpot}, {"answers", Kind::FillIn},   {"ignore_case", Kind::FillIn}};

// The kind's name with its article, for messages. FillIn breaks out of the switch to the last
// return, so every path returns a text.
QString kindQuestion(Kind kind) {
    switch (kind) {
    case Kind::Ordering:
        return QStringLiteral("an ordering question");
    case Kind::Matching:
        return QStringLiteral("a matching question");
    case Kind::HotSpot:
        return QStringLiteral("a hot_spot question");
    case Kind::FillIn:
        break;
    }
    return QStringLiteral("a fill_in question");
}

// For example, counted(1, "step") gives "1 step" and counted(3, "step") gives "3 steps".
QString counted(qsizetype count, const QString& noun) {
    return QStringLiteral("%1 %2%3").arg(count).arg(noun,
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

// Reports a list of `count` parts, each a `noun`, outside the range its kind allows.
void checkCount(FileReader& reader, int line, qsizetype count, const QString& noun, Kind kind,
                std::pair<int, int> range) {
    // Reports the count but lets reading go on, so the entries of a list that is too long or too
    // short are still checked. For example, 9 steps against a range of 3 to 6 gives "9 steps
    // given; an ordering question has 3 to 6".
    if (count < range.first || count > range.second)
        reader.problem(line, QStringLiteral("%1 given; %2 has %3 to %4")
                                 .arg(counted(count, noun), kindQuestion(kind))
                                 .arg(range.first)
                                 .arg(range.second));
}

// The form in which two entries of a list count as the same.
using Comparable = std::function<QString(const QString&)>;

// Entries that differ only in case or in surrounding blanks, such as " Reboot" and "reboot",
// compare as the same.
QString withoutCaseOrEndBlanks(const QString& text) {
    return text.trimmed().toCaseFolded();
}

// A list of texts under `key`: `noun` names one entry ("step"), `min` to `max` of them, each
// neither empty nor longer than a line, none the same as another in its comparable form.
QStringList readTextList(FileReader& reader, const Fields& fields, const char* key,
                         const QString& noun, Kind kind, std::pair<int, int> range,
                         const Comparable& comparable) {
    QStringList texts;
    const YAML::Node* node = fields.find(key);
    // A missing key is reported at the line of the question's mapping, since the key itself has no
    // line.
    if (!node) {
        reader.problem(fields.mapLine(),
                       QStringLiteral("missing key %1").arg(quoted(QLatin1String(key))));
        return texts;
    }
    const int line = fields.line(key);
    if (!node->IsSequence()) {
        reader.problem(line, QStringLiteral("%1 must be a list of %2 to %3 texts")
                                 .arg(QLatin1String(key))
                                 .arg(range.first)
                                 .arg(range.second));
        return texts;
    }
    // The count is checked up front, then every entry is still read and checked one by one.
    checkCount(reader, line, static_cast<qsizetype>(node->size()), noun, kind, range);
    // Each entry's comparable form by position; empty for an entry that is no text.
    QStringList seen;
    for (std::size_t index = 0; index < node->size(); ++index) {
        const YAML::Node entry = (*node)[index];
        const int entryLine = lineOf(entry, line);
        const QString name = QStringLiteral("%1 %2").arg(noun).arg(index + 1);
        if (!entry.IsScalar() && !entry.IsNull()) {
            reader.problem(
                entryLine,
                QStringLiteral("%1 is not a text (quote a text that holds \": \")").arg(name));
            // An entry that is no text still takes its place in seen, so the number in "repeats
            // step N" stays the entry's position in the list.
            seen << QString();
            continue;
        }
        // A null entry, such as a bare "-", is read as an empty text and reported as empty below.
        const QString text =
            withoutTrailingBreaks(QString::fromStdString(entry.IsNull() ? "" : entry.Scalar()));
        if (text.trimmed().isEmpty()) {
            reader.problem(entryLine, QStringLiteral("%1 is empty").arg(name));
            seen << QString();
            continue;
        }
        // An overlong entry is reported but kept, so any repeats of it are still found.
        if (text.size() > kMaxPartLength)
            reader.problem(entryLine, QStringLiteral("%1 is longer than %2 characters")
                                          .arg(name, QString::number(kMaxPartLength)));
        // With steps "Open" and "open " the second gives "step 2 repeats step 1". The repeat is
        // reported but still kept and added to seen; indexOf returns the first match, so later
        // repeats also name the first position.
        const qsizetype earlier = seen.indexOf(comparable(text));
        if (earlier >= 0)
            reader.problem(entryLine,
                           QStringLiteral("%1 repeats %2 %3").arg(name, noun).arg(earlier + 1));
        seen << comparable(text);
        texts << text;
    }
    return texts;
}

void readOrdering(FileReader& reader, const Fields& fields, performance::Question& question) {
    // Steps compare without case or end blanks, so two steps that differ only in that way are
    // reported as repeats.
    question.steps =
        readTextList(reader, fields, "steps", QStringLiteral("step"), Kind::Ordering,
                     {performance::kMinSteps, performance::kMaxSteps}, withoutCaseOrEndBlanks);
}

// The one right target an item names, by its index in the targets; none, reported, otherwise.
std::optional<int> rightTarget(FileReader& reader, const Fields& item, const QString& name,
                               const QStringList& targets) {
    const YAML::Node* node = item.find("target");
    const int line = item.line("target");
    // A target key that is absent or left empty means the item has no right target.
    if (!node || node->IsNull()) {
        reader.problem(
            line, QStringLiteral("%1 has no right target; every item has exactly one").arg(name));
        return std::nullopt;
    }
    // A list of targets is refused even when it holds a single one; the message counts them, for
    // example "has 2 right targets".
    if (node->IsSequence()) {
        reader.problem(line, QStringLiteral("%1 has %2; every item has exactly one")
                                 .arg(name, counted(static_cast<qsizetype>(node->size()),
                                                    QStringLiteral("right target"))));
        return std::nullopt;
    }
    if (!node->IsScalar()) {
        reader.problem(line, QStringLiteral("the target of %1 must be a text").arg(name));
        return std::nullopt;
    }
    // The target is matched against the targets exactly as written, not in the case-free form that
    // is used to find repeats.
    const QString target = QString::fromStdString(node->Scalar());
    const qsizetype index = targets.indexOf(target);
    if (index < 0) {
        reader.problem(line, QStringLiteral("%1 names target %2, which targets does not list")
                                 .arg(name, quoted(target)));
        return std::nullopt;
    }
    return static_cast<int>(index);
}

void readMatching(FileReader& reader, const Fields& fields, performance::Question& question) {
    // The targets are read first so that each item's target can be looked up among them by index.
    question.targets =
        readTextList(reader, fields, "targets", QStringLiteral("target"), Kind::Matching,
                     {performance::kMinTargets, performance::kMaxTargets}, withoutCaseOrEndBlanks);
    const YAML::Node* node = fields.find("items");
    const int line = fields.line("items");
    // An absent key is reported at the mapping's line and a key that is not a list at its own
    // line; in both cases no items are read.
    if (!node || !node->IsSequence()) {
        reader.problem(node ? line : fields.mapLine(),
                       QStringLiteral("items must be a list of {item: <text>, target: <text>}"));
        return;
    }
    checkCount(reader, line, static_cast<qsizetype>(node->size()), QStringLiteral("item"),
               Kind::Matching, {performance::kMinItems, performance::kMaxItems});
    QStringList seen;
    for (std::size_t index = 0; index < node->size(); ++index) {
        const YAML::Node entry = (*node)[index];
        const auto item = reader.fields(entry, lineOf(entry, line), QStringLiteral("an item"),
                                        {"item", "target"});
        if (!item)
            continue;
        const auto text = reader.text(*item, "item", Empty::Refused);
        // An item is named by its text when it has one, otherwise by its position, for example
        // "item 2".
        const QString name = text ? QStringLiteral("item %1").arg(quoted(*text))
                                  : QStringLiteral("item %1").arg(index + 1);
        if (text && text->size() > kMaxPartLength)
            reader.problem(item->line("item"), QStringLiteral("%1 is longer than %2 characters")
                                                   .arg(name, QString::number(kMaxPartLength)));
        // A repeated item is reported but still kept if it has a right target; only items that are
        // kept are added to seen.
        if (text && seen.contains(withoutCaseOrEndBlanks(*text)))
            reader.problem(item->line("item"), QStringLiteral("%1 is given twice").arg(name));
        // Runs even when the item has no text, so a bad target is reported at the same time.
        const auto target = rightTarget(reader, *item, name, question.targets);
        // Only items with both a text and a right target go into the question; the target is
        // stored as an index into question.targets.
        if (!text || !target)
            continue;
        seen << withoutCaseOrEndBlanks(*text);
        question.items.push_back({*text, *target});
    }
}

// Whole numbers from a list of exactly `count`, or none.
std::optional<std::vector<int>> wholeNumbers(const YAML::Node& node, std::size_t count) {
    // For example, [10, 20, 30, 40] with count 4 gives the four numbers, while [10, 20] or [10,
    // 1.5, 30, 40] gives none.
    if (!node.IsSequence() || node.size() != count)
        return std::nullopt;
    std::vector<int> numbers;
    for (const YAML::Node& entry : node) {
        int value = 0;
        if (!entry.IsScalar() || !YAML::convert<int>::decode(entry, value))
            return std::nullopt;
        numbers.push_back(value);
    }
    return numbers;
}

// The corners of a region's rect ([x, y, width, height]) or polygon ([[x, y], ...]).
std::optional<performance::Region> regionShape(FileReader& reader, const Fields& fields,
                                               const QString& name) {
    const YAML::Node* rect = fields.find("rect");
    const YAML::Node* polygon = fields.find("polygon");
    // True when both shapes are given or neither is; the message tells which of the two it was.
    if (!rect == !polygon) {
        reader.problem(fields.mapLine(),
                       rect ? QStringLiteral("%1 gives both rect and polygon; give one").arg(name)
                            : QStringLiteral("%1 needs its shape: rect: [x, y, width, height] or "
                                             "polygon: [[x, y], ...]")
                                  .arg(name));
        return std::nullopt;
    }
    performance::Region region;
    if (rect) {
        const auto numbers = wholeNumbers(*rect, 4);
        if (!numbers) {
            reader.problem(fields.line("rect"),
                           QStringLiteral("rect of %1 must be [x, y, width, height] in whole "
                                          "numbers")
                               .arg(name));
            return std::nullopt;
        }
        const int x = (*numbers)[0];
        const int y = (*numbers)[1];
        const int width = (*numbers)[2];
        const int height = (*numbers)[3];
        // Also refuses a rect whose far corner would pass INT_MAX, so that x + width and y +
        // height below cannot overflow.
        if (width <= 0 || height <= 0 || x > INT_MAX - width || y > INT_MAX - height) {
            reader.problem(
                fields.line("rect"),
                QStringLiteral("rect of %1 needs a width and a height above 0").arg(name));
            return std::nullopt;
        }
        region.shape = performance::Shape::Rectangle;
        // A rect is stored as two opposite corners: [10, 20, 30, 40] becomes (10, 20) and (40,
        // 60).
        region.points = {QPoint(x, y), QPoint(x + width, y + height)};
        return region;
    }
    const QString wrong = QStringLiteral("polygon of %1 must be a list of %2 to %3 corners, each "
                                         "[x, y] in whole numbers")
                              .arg(name, QString::number(performance::kMinCorners),
                                   QString::number(performance::kMaxCorners));
    // The corner count is checked before any corner is read, against kMinCorners and kMaxCorners.
    if (!polygon->IsSequence() || polygon->size() < std::size_t(performance::kMinCorners) ||
        polygon->size() > std::size_t(performance::kMaxCorners)) {
        reader.problem(fields.line("polygon"), wrong);
        return std::nullopt;
    }
    region.shape = performance::Shape::Polygon;
    for (const YAML::Node& corner : *polygon) {
        const auto numbers = wholeNumbers(corner, 2);
        if (!numbers) {
            // One corner that is not two whole numbers refuses the whole polygon, reported at the
            // polygon key's line.
            reader.problem(fields.line("polygon"), wrong);
            return std::nullopt;
        }
        region.points.emplace_back((*numbers)[0], (*numbers)[1]);
    }
    return region;
}

// Reads and checks the exhibit; returns its picture's size when it can be read.
std::optional<QSize> readExhibitPicture(FileReader& reader, const Fields& fields,
                                        const QuestionRules& rules,
                                        performance::Question& question) {
    // Only a hot_spot question must have an exhibit; for the other kinds it is optional.
    if (!fields.find("exhibit")) {
        if (question.kind == Kind::HotSpot)
            reader.problem(fields.mapLine(),
                           QStringLiteral("a hot_spot question needs an exhibit: the picture "
                                          "its regions lie on"));
        return std::nullopt;
    }
    const int line = fields.line("exhibit");
    const auto path = reader.text(fields, "exhibit", Empty::Refused);
    if (!path)
        return std::nullopt;
    // The path is stored before the file is checked, so the question keeps it even when the
    // picture is refused. exhibitSize is set only for a readable picture within kMaxPictureSide.
    question.exhibit = *path;
    const auto file = exhibitFile(reader, line, *path, rules.exhibitBase);
    if (!file)
        return std::nullopt;
    const auto size = pictureSize(*file);
    if (!size) {
        reader.problem(line,
                       QStringLiteral("exhibit %1 is not a picture that can be read").arg(*path));
        return std::nullopt;
    }
    if (size->width() > performance::kMaxPictureSide ||
        size->height() > performance::kMaxPictureSide) {
        reader.problem(line, QStringLiteral("exhibit %1 is %2 x %3; the picture of a question "
                                            "is at most %4 on a side")
                                 .arg(*path, QString::number(size->width()),
                                      QString::number(size->height()),
                                      QString::number(performance::kMaxPictureSide)));
        return std::nullopt;
    }
    question.exhibitSize = *size;
    return size;
}

// A region with the line it was read from; sound is set only when a picture was read, the region
// lies within it and its shape passes items::isSoundShape.
struct RegionAt {
    performance::Region region;
    int line = 0;
    bool sound = false; // its shape lies in the picture and has an inside
};

void checkRegions(FileReader& reader, const std::vector<RegionAt>& regions, int line) {
    // Each pair is compared once, a later region against every earlier one, and an overlap is
    // reported at the later region's line. Only pairs of sound regions are compared.
    for (std::size_t later = 0; later < regions.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (regions[later].sound && regions[earlier].sound &&
                items::overlap(regions[earlier].region, regions[later].region))
                reader.problem(regions[later].line, QStringLiteral("region %1 overlaps region %2")
                                                        .arg(quoted(regions[later].region.name),
                                                             quoted(regions[earlier].region.name)));
        }
    }
    // An empty list gets no message here; only a list with regions but none marked correct does.
    const bool anyCorrect = std::any_of(regions.begin(), regions.end(),
                                        [](const RegionAt& at) { return at.region.correct; });
    if (!regions.empty() && !anyCorrect)
        reader.problem(line, QStringLiteral("no region is correct; a hot_spot question needs at "
                                            "least one with correct: true"));
}

void readHotSpot(FileReader& reader, const Fields& fields, const std::optional<QSize>& picture,
                 performance::Question& question) {
    const YAML::Node* node = fields.find("regions");
    const int line = fields.line("regions");
    // Without a list no region is read; the key's absence is reported at the mapping's line.
    if (!node || !node->IsSequence()) {
        reader.problem(node ? line : fields.mapLine(),
                       QStringLiteral("regions must be a list of {name, rect or polygon, "
                                      "correct}"));
        return;
    }
    checkCount(reader, line, static_cast<qsizetype>(node->size()), QStringLiteral("region"),
               Kind::HotSpot, {performance::kMinRegions, performance::kMaxRegions});
    std::vector<RegionAt> regions;
    QSet<QString> names;
    for (std::size_t index = 0; index < node->size(); ++index) {
        const YAML::Node entry = (*node)[index];
        const int entryLine = lineOf(entry, line);
        const auto fieldsOfRegion = reader.fields(entry, entryLine, QStringLiteral("a region"),
                                                  {"name", "rect", "polygon", "correct"});
        if (!fieldsOfRegion)
            continue;
        const auto name = reader.text(*fieldsOfRegion, "name", Empty::Refused);
        const QString label = name ? QStringLiteral("region %1").arg(quoted(*name))
                                   : QStringLiteral("region %1").arg(index + 1);
        if (name && name->size() > kMaxPartLength)
            reader.problem(fieldsOfRegion->line("name"),
                           QStringLiteral("%1 has a name longer than %2 characters")
                               .arg(label, QString::number(kMaxPartLength)));
        // Names compare without case or end blanks, so "Router" and "router " count as the same
        // name.
        if (name && names.contains(withoutCaseOrEndBlanks(*name)))
            reader.problem(fieldsOfRegion->line("name"),
                           QStringLiteral("region name %1 is given twice").arg(quoted(*name)));
        // The shape and the correct flag are read even when the name failed, so their problems are
        // reported too.
        auto region = regionShape(reader, *fieldsOfRegion, label);
        const bool correct = reader.flag(*fieldsOfRegion, "correct");
        if (!name || !region)
            continue;
        // Only named regions with a readable shape are recorded and kept; the others were already
        // reported.
        names.insert(withoutCaseOrEndBlanks(*name));
        region->name = *name;
        region->correct = correct;
        // Without a picture (reported with the exhibit) the corners cannot be judged.
        bool sound = false;
        // A region outside the picture skips the shape check and stays unsound. With no picture,
        // sound stays false, so neither check runs and no overlap is checked.
        if (picture && !items::liesWithin(*region, *picture)) {
            reader.problem(entryLine, QStringLiteral("%1 reaches outside the picture, which is "
                                                     "%2 x %3")
                                          .arg(label, QString::number(picture->width()),
                                               QString::number(picture->height())));
        } else if (picture) {
            sound = items::isSoundShape(*region);
            if (!sound)
                reader.problem(entryLine, QStringLiteral("polygon of %1 crosses or touches "
                                                         "itself, or has no area")
                                              .arg(label));
        }
        // Regions that fail these checks are still kept in the question, with sound false, but
        // they are left out of the overlap checks.
        regions.push_back({*region, entryLine, sound});
    }
    checkRegions(reader, regions, line);
    for (RegionAt& at : regions)
        question.regions.push_back(std::move(at.region));
}

void readFillIn(FileReader& reader, const Fields& fields, performance::Question& question) {
    // ignore_case is read first because it decides how repeats compare: answers are compared in
    // the form items::comparableAnswer gives for that setting.
    question.ignoreCase = reader.flag(fields, "ignore_case");
    const bool ignoreCase = question.ignoreCase;
    question.answers = readTextList(
        reader, fields, "answers", QStringLiteral("accepted answer"), Kind::FillIn,
        {performance::kMinAnswers, performance::kMaxAnswers},
        [ignoreCase](const QString& text) { return items::comparableAnswer(text, ignoreCase); });
}

// The kind a question gives, with every key that belongs to another kind reported.
std::optional<Kind> readKind(FileReader& reader, const Fields& fields) {
    // The type must be given and not empty; without it no kind is known and the kind's keys are
    // not checked.
    const auto type = reader.text(fields, "type", Empty::Refused);
    if (!type)
        return std::nullopt;
    const auto kind = performance::kindNamed(*type);
    if (!kind) {
        reader.problem(fields.line("type"),
                       QStringLiteral("type %1 must be ordering, matching, hot_spot or fill_in")
                           .arg(quoted(*type)));
        return std::nullopt;
    }
    // For example, an ordering question that has a regions key gets a report that regions does not
    // belong to an ordering question. Each such key is reported at its own line.
    for (const auto& [key, owner] : kKindKeys) {
        if (owner != *kind && fields.find(key))
            reader.problem(fields.line(key),
                           QStringLiteral("key %1 does not belong to %2")
                               .arg(quoted(QLatin1String(key)), kindQuestion(*kind)));
    }
    return kind;
}

std::optional<performance::Question> readQuestion(FileReader& reader, const YAML::Node& item,
                                                  int line, const QuestionRules& rules,
                                                  int& stemLine) {
    // The keys a performance-based question may hold, across every kind; readKind then reports the
    // keys that belong to a different kind.
    const auto fields =
        reader.fields(item, line, QStringLiteral("a question"),
                      {"id", "category", "objective", "type", "question", "explanation", "exhibit",
                       "steps", "targets", "items", "regions", "answers", "ignore_case"});
    if (!fields)
        return std::nullopt;
    performance::Question question;
    const QuestionHead head = readQuestionHead(reader, *fields, rules);
    // A missing ID or category becomes 0 so that reading can go on; the head has already reported
    // it, and a missing ID drops the question at the end.
    question.id = head.id.value_or(0);
    question.category = head.category.value_or(0);
    question.objective = head.objective;
    const auto kind = readKind(reader, *fields);
    question.question = reader.text(*fields, "question", Empty::Refused).value_or(QString());
    // The stem's line is handed back through stemLine, for the later check that no stem is too
    // close to another.
    stemLine = fields->line("question");
    question.explanation = reader.text(*fields, "explanation", Empty::Refused).value_or(QString());
    // Without a kind, the exhibit is still read so its problems are listed too; no kind-specific
    // parts are read, and the question is dropped.
    if (!kind) {
        readExhibitPicture(reader, *fields, rules, question);
        return std::nullopt;
    }
    question.kind = *kind;
    const auto picture = readExhibitPicture(reader, *fields, rules, question);
    switch (*kind) {
    case Kind::Ordering:
        readOrdering(reader, *fields, question);
        break;
    case Kind::Matching:
        readMatching(reader, *fields, question);
        break;
    case Kind::HotSpot:
        readHotSpot(reader, *fields, picture, question);
        break;
    case Kind::FillIn:
        readFillIn(reader, *fields, question);
        break;
    }
    // A question whose parts had problems is still returned; only one without an ID is dropped.
    if (!head.id)
        return std::nullopt;
    return question;
}

} // namespace

void readPerformanceFile(const QString& path, const QString& label, QuestionRules rules,
                         LoadedSource& result, std::vector<StemAt>& stems) {
    // Every problem from this file is added to result.problems, named with `label`.
    FileReader reader(label, result.problems);
    const auto root = parseFile(path, reader);
    if (!root)
        return;
    // Starts at 1; flaggedQuestionList sets it to the line of the question list, which
    // readQuestionList uses for entries that have no line of their own.
    int line = 1;
    const auto list =
        flaggedQuestionList(reader, *root, "performance",
                            QStringLiteral("the performance-based questions' file"), line);
    if (!list)
        return;
    // rules is a copy, so these settings apply only to this file: every performance-based question
    // needs an objective and an ID within the performance range.
    rules.objectiveRequired = true;
    rules.firstId = performance::kFirstId;
    rules.lastId = performance::kLastId;
    readQuestionList(reader, *list, line, rules, readQuestion, result.bank.performance, stems);
}

} // namespace bankbuilder::reading
