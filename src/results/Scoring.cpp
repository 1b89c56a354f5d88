/*
 * Holds the score sheet's arithmetic with no window involved. scoreSheet chains score, passed and
 * verdict. percentCorrect and categoryResult give each category's line, and categoryCountProblem
 * checks that the categories fit the sheet's places. dateText and timeText format the moment the
 * sheet is shown in the given locale.
 */
#include "results/Scoring.h"

#include "data/ExamConstants.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <algorithm>

namespace scoring {

int score(int questionCount, int wrongCount) {
    // Guards the division: an empty exam scores 0 rather than dividing by zero.
    if (questionCount <= 0)
        return 0;
    const double share =
        static_cast<double>(questionCount - wrongCount) / static_cast<double>(questionCount);
    const double points = exam_constants::kScoreScale * share;
    // The cast drops the fraction instead of rounding it. The clamp keeps a wrong count above the
    // question count, which gives a negative share, from producing a negative score.
    return std::clamp(static_cast<int>(points), 0, exam_constants::kScoreScale);
}

int percentCorrect(int correct, int total) {
    if (total <= 0)
        return 0;
    // 100LL makes the product 64-bit, so it cannot overflow int before the division. Integer
    // division then truncates: for 29 of 50, 2900 / 50 = 58.
    return static_cast<int>(100LL * correct / total);
}

bool passed(int score, int passScore) {
    return score >= passScore;
}

Verdict verdict(bool passed) {
    if (passed)
        return {QStringLiteral("Congratulations!"), QColor(128, 255, 128)};
    return {QStringLiteral("Sorry, please try again!"), QColor(255, 192, 192)};
}

ScoreSheet scoreSheet(int questionCount, int wrongCount, int passScore) {
    ScoreSheet sheet;
    // Order matters: the pass test reads the score, and the verdict reads the pass. The categories
    // stay empty for the caller to fill.
    sheet.score = score(questionCount, wrongCount);
    sheet.passed = passed(sheet.score, passScore);
    sheet.verdict = verdict(sheet.passed);
    return sheet;
}

CategoryResult categoryResult(int total, int correct) {
    return {total, correct, percentCorrect(correct, total)};
}

QString onScoreScale(int value) {
    return QString::number(value) + QLatin1Char('/') + QString::number(exam_constants::kScoreScale);
}

std::optional<QString> categoryCountProblem(int categories) {
    // A zero or negative count is reported as no categories listed.
    if (categories <= 0) {
        return QStringLiteral("The question bank lists no categories in its table cat, so the "
                              "section-wise scoring cannot be shown.");
    }
    // Any count above kCategoryPlaces names both numbers: 12 categories gives "lists 12 categories
    // … room for 10".
    if (categories > kCategoryPlaces) {
        return QStringLiteral("The question bank lists %1 categories in its table cat, but the "
                              "score sheet has room for %2. The section-wise scoring is not "
                              "shown.")
            .arg(categories)
            .arg(kCategoryPlaces);
    }
    return std::nullopt;
}

QString dateText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QLocale::ShortFormat);
}

namespace {

// The locale's long time format without its time-zone field ('t'), which the system's
// time of day never shows. Quoted text stays as it is.
QString timeOfDayFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    // A quote flips the quoted state and is itself kept, so quoted literals survive intact. Only
    // unquoted 't' is dropped. For example, "h:mm:ss AP t" becomes "h:mm:ss AP " and is then
    // trimmed.
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        result += c;
    }
    return result.trimmed();
}

} // namespace

QString timeText(const QTime& time, const QLocale& locale) {
    // The format is rebuilt from the locale on each call, so a change of locale takes effect at
    // once.
    return locale.toString(time, timeOfDayFormat(locale));
}

} // namespace scoring
