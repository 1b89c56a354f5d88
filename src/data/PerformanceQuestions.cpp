/*
 * Defines the performance-question tables, writes whole questions into them and reads them back,
 * applying the same shape rules in both directions. kindName and kindNamed translate between Kind
 * and the text stored in the kind column. writeQuestions runs structuralFault on each question
 * before inserting it and throws BankError on the first fault. readQuestion reads the main row and
 * then only the part tables its kind uses, checking that positions run 1, 2, 3 and corners lie
 * inside the picture; it ends with structuralFault, throwing through damaged on any fault. Each
 * read first calls hasTables and returns nothing when any of the seven tables is missing.
 */
#include "data/PerformanceQuestions.h"

#include "data/BankError.h"
#include "data/Objectives.h"
#include "data/Sqlite.h"

#include <array>
#include <utility>

namespace data::performance {
namespace {

// One table serves both directions of the name mapping. Its texts must match the CHECK list in
// createStatements, or inserts fail the constraint and reads meet an unknown kind.
const std::array<std::pair<Kind, const char*>, 4> kKindNames = {{
    {Kind::Ordering, "ordering"},
    {Kind::Matching, "matching"},
    {Kind::HotSpot, "hot_spot"},
    {Kind::FillIn, "fill_in"},
}};

// These shape texts are stored in hot_spot_regions.shape and must equal the names in that table's
// CHECK.
const QString kRectangle = QStringLiteral("rectangle");
const QString kPolygon = QStringLiteral("polygon");

// The seven tables hasTables requires; a bank that holds only some of them counts as holding none.
const QStringList kTables = {
    QStringLiteral("performance_questions"), QStringLiteral("ordering_steps"),
    QStringLiteral("matching_targets"),      QStringLiteral("matching_items"),
    QStringLiteral("hot_spot_regions"),      QStringLiteral("hot_spot_points"),
    QStringLiteral("fill_in_answers")};

// A table of one text per position of a question.
QString partTable(const QString& table, const QString& column) {
    // The (question, position) primary key lets each question hold a position only once; readTexts
    // checks separately that positions have no gaps.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n"
                          "  question INTEGER NOT NULL,\n"
                          "  position INTEGER NOT NULL,\n"
                          "  %2 TEXT NOT NULL,\n"
                          "  PRIMARY KEY (question, position)\n)")
        .arg(table, column);
}

// Inclusive at both ends: with kMinSteps 3 and kMaxSteps 8, counts 3 to 8 pass while 2 and 9 fail.
bool countWithin(qsizetype count, int min, int max) {
    return count >= min && count <= max;
}

// position is 1-based and appears only in the message. A rectangle needs exactly two points, the
// first strictly above and left of the second: (10, 20) with (50, 60) passes, while (50, 20) with
// (10, 60) fails because 50 is not less than 10.
std::optional<QString> regionFault(const Region& region, int position) {
    if (region.name.trimmed().isEmpty())
        return QStringLiteral("has region %1 without a name").arg(position);
    const auto corners = static_cast<qsizetype>(region.points.size());
    // The && chain reads points[0] and points[1] only after corners == 2 holds, so a rectangle
    // with fewer points never indexes past the vector's end.
    const bool shaped = region.shape == Shape::Rectangle
                            ? corners == 2 && region.points[0].x() < region.points[1].x() &&
                                  region.points[0].y() < region.points[1].y()
                            : countWithin(corners, kMinCorners, kMaxCorners);
    // For a polygon at position 4 with 2 points, this gives "has region 4 with 2 corners that make
    // no polygon".
    if (!shaped)
        return QStringLiteral("has region %1 with %2 corners that make no %3")
            .arg(position)
            .arg(corners)
            .arg(region.shape == Shape::Rectangle ? kRectangle : kPolygon);
    return std::nullopt;
}

std::optional<QString> hotSpotFault(const Question& question) {
    // QSize::isEmpty is true when either side is 0 or less. That covers the default size of a
    // question without a picture and the 0 that pictureSide gives for an unusable side.
    if (question.exhibit.isEmpty() || question.exhibitSize.isEmpty())
        return QStringLiteral("is a hot spot without its picture or the picture's size");
    if (!countWithin(static_cast<qsizetype>(question.regions.size()), kMinRegions, kMaxRegions))
        return QStringLiteral("has %1 region(s)").arg(question.regions.size());
    // Regions are checked in order and the first fault is returned; messages number them from 1,
    // like their stored positions.
    for (std::size_t i = 0; i < question.regions.size(); ++i) {
        if (auto fault = regionFault(question.regions[i], static_cast<int>(i) + 1))
            return fault;
    }
    return std::nullopt;
}

std::optional<QString> matchingFault(const Question& question) {
    // Targets are counted before items, because each item's target is then checked against
    // targets.size().
    if (!countWithin(question.targets.size(), kMinTargets, kMaxTargets))
        return QStringLiteral("has %1 target(s)").arg(question.targets.size());
    if (!countWithin(static_cast<qsizetype>(question.items.size()), kMinItems, kMaxItems))
        return QStringLiteral("has %1 item(s)").arg(question.items.size());
    for (std::size_t i = 0; i < question.items.size(); ++i) {
        const int target = question.items[i].target;
        // The -1 that readMatching gives for an out-of-range stored target fails here. So does an
        // index past the last target, such as 3 when there are three targets (indices 0 to 2).
        if (target < 0 || target >= question.targets.size())
            return QStringLiteral("has item %1 matched to a target that is not there").arg(i + 1);
    }
    return std::nullopt;
}

// What keeps a question from being whole, or nothing: the program relies on every rule here,
// so a bank that breaks one is damaged and a builder that breaks one wrote a wrong bank.
std::optional<QString> structuralFault(const Question& question) {
    // Each kind checks only its own lists; the lists of other kinds are not looked at.
    switch (question.kind) {
    case Kind::Ordering:
        if (!countWithin(question.steps.size(), kMinSteps, kMaxSteps))
            return QStringLiteral("has %1 step(s)").arg(question.steps.size());
        return std::nullopt;
    case Kind::Matching:
        return matchingFault(question);
    case Kind::HotSpot:
        return hotSpotFault(question);
    case Kind::FillIn:
        if (!countWithin(question.answers.size(), kMinAnswers, kMaxAnswers))
            return QStringLiteral("has %1 accepted answer(s)").arg(question.answers.size());
        return std::nullopt;
    }
    // Reached only for a Kind value outside the four enumerators, since every case returns.
    return QStringLiteral("has no known kind");
}

// The fault text starts with a verb such as "has", so the message reads as a sentence, e.g.
// "...performance-based question 9301 has 2 step(s)." Being [[noreturn]], it can end a path in a
// function that returns a value.
[[noreturn]] void damaged(const sqlite::Database& db, qlonglong id, const QString& fault) {
    throw BankError(QStringLiteral("The question bank %1 is damaged: performance-based question "
                                   "%2 %3.")
                        .arg(db.fileName(), QString::number(id), fault));
}

// The texts of one part table in position order; positions must run 1, 2, 3, ...
QStringList readTexts(sqlite::Database& db, qlonglong id, const QString& table,
                      const QString& column) {
    // Table and column names cannot be bound as parameters, so they are placed into the text; the
    // question ID is bound.
    sqlite::Statement select =
        db.prepare(QStringLiteral("SELECT position, %1 FROM %2 WHERE question = ? ORDER BY "
                                  "position")
                       .arg(column, table));
    select.bind(1, id);
    QStringList texts;
    while (select.step()) {
        // With rows sorted by position, each must equal the number read so far plus one. Positions
        // 1, 2, 4 stop at 4 with a gap fault, and a first position of 0 or 2 fails at once.
        if (select.integer(0) != texts.size() + 1)
            damaged(db, id, QStringLiteral("has a gap in its %1").arg(table));
        texts << select.value(1).toString();
    }
    // Empty when the question has no rows in the table; structuralFault then reports the count as
    // too low.
    return texts;
}

void readMatching(sqlite::Database& db, Question& question) {
    question.targets =
        readTexts(db, question.id, QStringLiteral("matching_targets"), QStringLiteral("target"));
    sqlite::Statement select = db.prepare(QStringLiteral(
        "SELECT position, item, target FROM matching_items WHERE question = ? ORDER BY position"));
    select.bind(1, question.id);
    while (select.step()) {
        // Item positions must run from 1 without gaps, just as readTexts checks them.
        if (select.integer(0) != static_cast<qlonglong>(question.items.size()) + 1)
            damaged(db, question.id, QStringLiteral("has a gap in its matching_items"));
        // Stored from 1; a position outside the int range is caught as "not there" below.
        const qlonglong target = select.integer(2) - 1;
        // Stored targets from 1 to kMaxTargets + 1 become indices 0 to kMaxTargets; anything else
        // becomes -1. A stored 11 gives index 10, which passes here but fails in matchingFault,
        // since at most kMaxTargets targets means indices 0 to 9.
        question.items.push_back(
            {select.value(1).toString(), target >= 0 && target <= kMaxTargets ? int(target) : -1});
    }
}

void readRegions(sqlite::Database& db, Question& question) {
    // Without the picture's size no corner can be placed; structuralFault says so.
    if (question.exhibitSize.isEmpty())
        return;
    // All regions are read before any corner, so each corner below can find its region by
    // position.
    sqlite::Statement regions =
        db.prepare(QStringLiteral("SELECT position, name, shape, correct FROM hot_spot_regions "
                                  "WHERE question = ? ORDER BY position"));
    regions.bind(1, question.id);
    while (regions.step()) {
        if (regions.integer(0) != static_cast<qlonglong>(question.regions.size()) + 1)
            damaged(db, question.id, QStringLiteral("has a gap in its hot_spot_regions"));
        const QString shape = regions.value(2).toString();
        // The shape text must match one of the two names exactly; any other text marks the bank as
        // damaged.
        if (shape != kRectangle && shape != kPolygon)
            damaged(db, question.id, QStringLiteral("has a region of shape '%1'").arg(shape));
        // points starts empty and is filled from hot_spot_points; any nonzero stored correct
        // counts as true.
        question.regions.push_back({regions.value(1).toString(),
                                    shape == kRectangle ? Shape::Rectangle : Shape::Polygon,
                                    {},
                                    regions.integer(3) != 0});
    }
    // ORDER BY region, position keeps each region's corners together and in order, which the
    // per-region position check below relies on.
    sqlite::Statement points = db.prepare(
        QStringLiteral("SELECT region, position, x, y FROM hot_spot_points WHERE question = ? "
                       "ORDER BY region, position"));
    points.bind(1, question.id);
    while (points.step()) {
        const qlonglong region = points.integer(0);
        // region is a 1-based position; 0, a negative value or one past the regions read names no
        // region.
        if (region < 1 || region > static_cast<qlonglong>(question.regions.size()))
            damaged(db, question.id, QStringLiteral("has a corner of a region that is not there"));
        auto& corners = question.regions[static_cast<std::size_t>(region - 1)].points;
        const qlonglong x = points.integer(2);
        const qlonglong y = points.integer(3);
        // A corner must be its region's next position and lie within the picture, edges included:
        // in a 640 by 480 picture, (640, 480) passes and (641, 0) fails. Because the size never
        // exceeds kMaxPictureSide, the int conversion below stays in range.
        if (points.integer(1) != static_cast<qlonglong>(corners.size()) + 1 || x < 0 || y < 0 ||
            x > question.exhibitSize.width() || y > question.exhibitSize.height())
            damaged(db, question.id,
                    QStringLiteral("has a corner of region %1 out of place").arg(region));
        corners.emplace_back(int(x), int(y));
    }
}

int pictureSide(const QVariant& value) {
    // Returns a side from 1 to kMaxPictureSide, or 0 for a value that is zero, negative, too large
    // or does not convert. A 0 leaves exhibitSize empty, which hotSpotFault then reports.
    const qlonglong side = value.toLongLong();
    return side > 0 && side <= kMaxPictureSide ? int(side) : 0;
}

} // namespace

QString kindName(Kind kind) {
    for (const auto& [known, name] : kKindNames) {
        if (known == kind)
            return QString::fromLatin1(name);
    }
    // An empty string for a Kind that is not in kKindNames.
    return {};
}

std::optional<Kind> kindNamed(const QString& name) {
    for (const auto& [kind, known] : kKindNames) {
        // An exact, case-sensitive match; any other text gives nullopt, which callers treat as a
        // damaged bank.
        if (name == QLatin1String(known))
            return kind;
    }
    return std::nullopt;
}

QStringList createStatements() {
    QStringList statements;
    // exhibit_width and exhibit_height accept NULL, which writeQuestions stores for a question
    // without a picture.
    statements << QStringLiteral(
        "CREATE TABLE IF NOT EXISTS performance_questions (\n"
        "  ID INTEGER PRIMARY KEY,\n"
        "  kind TEXT NOT NULL CHECK (kind IN ('ordering', 'matching', 'hot_spot', 'fill_in')),\n"
        "  catid INTEGER NOT NULL,\n"
        "  objective TEXT NOT NULL,\n"
        "  question TEXT NOT NULL,\n"
        "  explanation TEXT NOT NULL,\n"
        "  exhibit TEXT NOT NULL DEFAULT '',\n"
        "  exhibit_width INTEGER,\n"
        "  exhibit_height INTEGER,\n"
        "  ignore_case INTEGER NOT NULL DEFAULT 0 CHECK (ignore_case IN (0, 1))\n)");
    statements << partTable(QStringLiteral("ordering_steps"), QStringLiteral("step"));
    statements << partTable(QStringLiteral("matching_targets"), QStringLiteral("target"));
    statements << QStringLiteral("CREATE TABLE IF NOT EXISTS matching_items (\n"
                                 "  question INTEGER NOT NULL,\n"
                                 "  position INTEGER NOT NULL,\n"
                                 "  item TEXT NOT NULL,\n"
                                 "  target INTEGER NOT NULL,\n"
                                 "  PRIMARY KEY (question, position)\n)");
    // The shape CHECK lists the same two texts as kRectangle and kPolygon.
    statements << QStringLiteral(
        "CREATE TABLE IF NOT EXISTS hot_spot_regions (\n"
        "  question INTEGER NOT NULL,\n"
        "  position INTEGER NOT NULL,\n"
        "  name TEXT NOT NULL,\n"
        "  shape TEXT NOT NULL CHECK (shape IN ('rectangle', 'polygon')),\n"
        "  correct INTEGER NOT NULL DEFAULT 0 CHECK (correct IN (0, 1)),\n"
        "  PRIMARY KEY (question, position)\n)");
    // region holds the region's position within its question, not a rowid, so corners are keyed by
    // question, region position and corner position.
    statements << QStringLiteral("CREATE TABLE IF NOT EXISTS hot_spot_points (\n"
                                 "  question INTEGER NOT NULL,\n"
                                 "  region INTEGER NOT NULL,\n"
                                 "  position INTEGER NOT NULL,\n"
                                 "  x INTEGER NOT NULL,\n"
                                 "  y INTEGER NOT NULL,\n"
                                 "  PRIMARY KEY (question, region, position)\n)");
    statements << partTable(QStringLiteral("fill_in_answers"), QStringLiteral("answer"));
    return statements;
}

bool isPerformanceQuestion(int exam, qlonglong id) {
    // Both conditions must hold: exam 0 and an ID from kFirstId to kLastId inclusive, so ID 9301
    // under exam 1 is not one.
    return exam == objectives::kPoolExam && id >= kFirstId && id <= kLastId;
}

bool hasTables(sqlite::Database& db) {
    // lower(name) matches table names in any case. The join builds the quoted list for IN, and the
    // count must equal all seven names.
    sqlite::Statement count =
        db.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                  "lower(name) IN ('%1')")
                       .arg(kTables.join(QStringLiteral("', '"))));
    return count.step() && count.integer(0) == kTables.size();
}

void writeQuestions(sqlite::Database& db, const std::vector<Question>& questions) {
    // Each statement is prepared once and reused; every bind, step and reset cycle inserts one
    // row.
    sqlite::Statement row = db.prepare(QStringLiteral(
        "INSERT INTO performance_questions (ID, kind, catid, objective, question, explanation, "
        "exhibit, exhibit_width, exhibit_height, ignore_case) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)"));
    // Writes one list into a part table with positions counted from 1; an empty list writes
    // nothing.
    auto texts = [&db](const QString& table, const QString& column, qlonglong id,
                       const QStringList& list) {
        sqlite::Statement insert =
            db.prepare(QStringLiteral("INSERT INTO %1 (question, position, %2) VALUES (?, ?, ?)")
                           .arg(table, column));
        for (int i = 0; i < list.size(); ++i) {
            insert.bind(1, id).bind(2, i + 1).bind(3, list[i]);
            insert.step();
            // reset readies the statement to run again with the next row's bindings.
            insert.reset();
        }
    };
    sqlite::Statement item = db.prepare(QStringLiteral(
        "INSERT INTO matching_items (question, position, item, target) VALUES (?, ?, ?, ?)"));
    sqlite::Statement region = db.prepare(
        QStringLiteral("INSERT INTO hot_spot_regions (question, position, name, shape, correct) "
                       "VALUES (?, ?, ?, ?, ?)"));
    sqlite::Statement corner = db.prepare(QStringLiteral(
        "INSERT INTO hot_spot_points (question, region, position, x, y) VALUES (?, ?, ?, ?, ?)"));
    for (const Question& question : questions) {
        // A bank made in code skips the source checks; the program relies on these.
        if (const auto fault = structuralFault(question))
            throw BankError(QStringLiteral("Performance-based question %1 %2.")
                                .arg(QString::number(question.id), *fault));
        // Width and height are stored only with a picture and are NULL otherwise; readQuestion
        // likewise reads a size only when exhibit is not empty.
        const bool picture = !question.exhibit.isEmpty();
        row.bind(1, question.id)
            .bind(2, kindName(question.kind))
            .bind(3, question.category)
            .bind(4, question.objective)
            .bind(5, question.question)
            .bind(6, question.explanation)
            .bind(7, question.exhibit)
            .bind(8, picture ? QVariant(question.exhibitSize.width()) : QVariant())
            .bind(9, picture ? QVariant(question.exhibitSize.height()) : QVariant())
            .bind(10, question.ignoreCase ? 1 : 0);
        row.step();
        row.reset();
        // Every list is written whatever the kind, but readQuestion reads back only the one its
        // kind uses.
        texts(QStringLiteral("ordering_steps"), QStringLiteral("step"), question.id,
              question.steps);
        texts(QStringLiteral("matching_targets"), QStringLiteral("target"), question.id,
              question.targets);
        texts(QStringLiteral("fill_in_answers"), QStringLiteral("answer"), question.id,
              question.answers);
        // Targets are stored from 1, so index 0 is written as 1; readMatching subtracts 1 again.
        for (std::size_t i = 0; i < question.items.size(); ++i) {
            item.bind(1, question.id)
                .bind(2, int(i) + 1)
                .bind(3, question.items[i].text)
                .bind(4, question.items[i].target + 1);
            item.step();
            item.reset();
        }
        // Regions and their corners get the same 1-based positions readRegions checks; each
        // corner's region column is its region's position r + 1.
        for (std::size_t r = 0; r < question.regions.size(); ++r) {
            const Region& shape = question.regions[r];
            region.bind(1, question.id)
                .bind(2, int(r) + 1)
                .bind(3, shape.name)
                .bind(4, shape.shape == Shape::Rectangle ? kRectangle : kPolygon)
                .bind(5, shape.correct ? 1 : 0);
            region.step();
            region.reset();
            for (std::size_t p = 0; p < shape.points.size(); ++p) {
                corner.bind(1, question.id)
                    .bind(2, int(r) + 1)
                    .bind(3, int(p) + 1)
                    .bind(4, shape.points[p].x())
                    .bind(5, shape.points[p].y());
                corner.step();
                corner.reset();
            }
        }
    }
}

// Reads only the main table, so parts are not checked here; an unknown kind still throws, because
// a Listing needs a Kind.
std::vector<Listing> listQuestions(sqlite::Database& db) {
    std::vector<Listing> list;
    if (!hasTables(db))
        return list;
    sqlite::Statement select = db.prepare(
        QStringLiteral("SELECT ID, kind, catid, objective FROM performance_questions ORDER BY ID"));
    while (select.step()) {
        const qlonglong id = select.integer(0);
        const auto kind = kindNamed(select.value(1).toString());
        if (!kind)
            damaged(db, id, QStringLiteral("has no known kind"));
        // catid is narrowed to int.
        list.push_back({id, *kind, int(select.integer(2)), select.value(3).toString()});
    }
    return list;
}

std::optional<Question> readQuestion(sqlite::Database& db, qlonglong id) {
    if (!hasTables(db))
        return std::nullopt;
    sqlite::Statement select = db.prepare(QStringLiteral(
        "SELECT kind, catid, objective, question, explanation, exhibit, exhibit_width, "
        "exhibit_height, ignore_case FROM performance_questions WHERE ID = ?"));
    select.bind(1, id);
    // No row means the bank does not hold this ID.
    if (!select.step())
        return std::nullopt;
    const auto kind = kindNamed(select.value(0).toString());
    if (!kind)
        damaged(db, id, QStringLiteral("has no known kind"));
    Question question;
    question.id = id;
    question.kind = *kind;
    question.category = int(select.integer(1));
    question.objective = select.value(2).toString();
    question.question = select.value(3).toString();
    question.explanation = select.value(4).toString();
    question.exhibit = select.value(5).toString();
    // Without a picture, exhibitSize stays a default QSize, which is invalid and empty.
    if (!question.exhibit.isEmpty())
        question.exhibitSize = QSize(pictureSide(select.value(6)), pictureSide(select.value(7)));
    question.ignoreCase = select.integer(8) != 0;
    // Only the part table of the question's kind is read; rows for it in the other tables are
    // ignored.
    switch (question.kind) {
    case Kind::Ordering:
        question.steps =
            readTexts(db, id, QStringLiteral("ordering_steps"), QStringLiteral("step"));
        break;
    case Kind::Matching:
        readMatching(db, question);
        break;
    case Kind::HotSpot:
        readRegions(db, question);
        break;
    case Kind::FillIn:
        question.answers =
            readTexts(db, id, QStringLiteral("fill_in_answers"), QStringLiteral("answer"));
        break;
    }
    // The final check turns a count out of range, an item without its target or a hot spot without
    // a usable picture into a damaged-bank error instead of a partial question.
    if (const auto fault = structuralFault(question))
        damaged(db, id, *fault);
    return question;
}

} // namespace data::performance
