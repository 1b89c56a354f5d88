#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sqlite {
class Database;
}

// Performance-based questions: the candidate puts steps in order, matches items to targets,
// clicks regions of a picture or types an answer. They are for practice only, never drawn for
// an exam, and live in tables of our own beside the exams' and the practice pool's:
//
//   performance_questions(ID, kind, catid, objective, question, explanation, exhibit,
//                         exhibit_width, exhibit_height, ignore_case)
//   ordering_steps(question, position, step)           the steps in their right order
//   matching_targets(question, position, target)
//   matching_items(question, position, item, target)   target: its right target's position
//   hot_spot_regions(question, position, name, shape, correct)
//   hot_spot_points(question, region, position, x, y)  a region's corners
//   fill_in_answers(question, position, answer)        the accepted answers
//
// Positions count from 1. Like the practice pool's questions they are named by exam 0
// (data::objectives::kPoolExam) and their ID, which lies in a range of its own. The bank
// builder fills the tables; the program only reads them. A bank made before them has none,
// and every read then finds nothing. Faults of the bank are thrown as BankError.
namespace data::performance {

inline constexpr int kFirstId = 9301;
inline constexpr int kLastId = 9699;

// What a question may hold; the builder refuses more or fewer, and a bank that holds more or
// fewer is damaged.
inline constexpr int kMinSteps = 3;
inline constexpr int kMaxSteps = 8;
inline constexpr int kMinItems = 3;
inline constexpr int kMaxItems = 8;
inline constexpr int kMinTargets = 2;
inline constexpr int kMaxTargets = 10;
inline constexpr int kMinRegions = 2;
inline constexpr int kMaxRegions = 20;
inline constexpr int kMinCorners = 3; // of a polygon
inline constexpr int kMaxCorners = 32;
inline constexpr int kMinAnswers = 1;
inline constexpr int kMaxAnswers = 10;
// A hot spot's picture is at most this wide and high, so that its coordinates stay small.
inline constexpr int kMaxPictureSide = 16384;

enum class Kind { Ordering, Matching, HotSpot, FillIn };

// The kind as the source and the bank spell it: "ordering", "matching", "hot_spot", "fill_in".
QString kindName(Kind kind);
std::optional<Kind> kindNamed(const QString& name);

struct MatchingItem {
    QString text;
    int target = 0; // the index of its right target in Question::targets
};

enum class Shape { Rectangle, Polygon };

// A region of a hot spot's picture, in the picture's own coordinates (its pixels at its own
// size, from the top left corner). A rectangle has two points: its top left corner and the
// corner opposite, at (x + width, y + height). A polygon has its corners in order.
struct Region {
    QString name; // what a screen reader says for it
    Shape shape = Shape::Rectangle;
    std::vector<QPoint> points;
    bool correct = false; // one of the regions to choose
};

struct Question {
    qlonglong id = 0;
    Kind kind = Kind::Ordering;
    int category = 0;
    QString objective; // its number, "3.2"
    QString question;
    QString explanation;
    // A picture, relative to the run folder like an exam question's diagram1; empty for none.
    // Every hot spot has one.
    QString exhibit;
    QSize exhibitSize; // the picture's own size when the bank was built; invalid without one

    QStringList steps;               // ordering: in their right order
    QStringList targets;             // matching: in the order shown
    std::vector<MatchingItem> items; // matching: in the order shown
    std::vector<Region> regions;     // hot spot
    QStringList answers;             // fill-in: the accepted answers, the first shown as correct
    bool ignoreCase = false;         // fill-in: whether the answers are compared without case
};

// One question as a list of them names it: enough to choose it, without its parts.
struct Listing {
    qlonglong id = 0;
    Kind kind = Kind::Ordering;
    int category = 0;
    QString objective;
};

// The statements that create the empty tables.
QStringList createStatements();

// Whether a question named by exam and ID is a performance-based one.
bool isPerformanceQuestion(int exam, qlonglong id);

// Whether the bank has the tables (a bank made before them has not).
bool hasTables(sqlite::Database& db);

// Writes the questions into the (empty) tables, inside the caller's transaction.
void writeQuestions(sqlite::Database& db, const std::vector<Question>& questions);

// Every question in ID order; none in a bank without the tables.
std::vector<Listing> listQuestions(sqlite::Database& db);

// One question with its parts; none when the bank does not hold it. A question whose rows do
// not make a whole question (a part missing, a count out of range, a target that is not
// there) is a damaged bank.
std::optional<Question> readQuestion(sqlite::Database& db, qlonglong id);

} // namespace data::performance
