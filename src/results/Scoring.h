#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

class QDate;
class QLocale;
class QTime;

// The arithmetic of the score sheet, apart from any window: the score, the verdict, the
// percentage of a category and the texts they are shown with.
namespace scoring {

// The whole part of scale × ((questionCount − wrongCount) ÷ questionCount), worked out in
// floating point as the score sheet always has: 17 wrong of 71 give 760, 18 give 746.
// Kept within 0 to the scale, so a bank with more rows than questions never shows a
// negative score; no questions give 0.
int score(int questionCount, int wrongCount);

// The whole part of correct ÷ total × 100: 2 of 3 give 66. Worked out exactly, so 29 of 50
// give 58 (floating point would make it 57.999… and show 57). A category without
// questions gives 0.
int percentCorrect(int correct, int total);

// A score of exactly the pass mark passes.
bool passed(int score, int passScore);

struct Verdict {
    QString text;
    QColor background;
};
// "Congratulations!" on light green, or "Sorry, please try again!" on light red.
Verdict verdict(bool passed);

// A value on the score scale as the sheet shows it: "760/1000".
QString onScoreScale(int value);

// The score sheet has ten category places; the bank must list 1 to 10 categories. The
// message to show when it does not, or nothing when the count fits.
std::optional<QString> categoryCountProblem(int categories);
inline constexpr int kCategoryPlaces = 10;

// One category's line of the sheet.
struct CategoryResult {
    int total = 0;   // questions of the category in the answer sheet
    int correct = 0; // of those, answered exactly as the key
    int percent = 0; // percentCorrect(correct, total)
};

// What the score sheet shows and stores of one attempt: the score, the verdict and the
// per-category results in category-number order.
struct ScoreSheet {
    int score = 0;
    bool passed = false;
    Verdict verdict;
    std::vector<CategoryResult> categories;
};

// The sheet of an attempt with `wrongCount` of `questionCount` answered wrongly, against
// the pass mark; the categories are added with addCategory.
ScoreSheet scoreSheet(int questionCount, int wrongCount, int passScore);
// The line of a category of `total` questions with `correct` answered correctly.
CategoryResult categoryResult(int total, int correct);

// Today's date and the current time as the system writes them: the short date format and
// the time format with seconds but without a time zone.
QString dateText(const QDate& date, const QLocale& locale);
QString timeText(const QTime& time, const QLocale& locale);

} // namespace scoring
