/*
 * Builds the single sentence shown under an attempt's breakdown: an average time per question,
 * followed by the slowest questions when any are given.
 */
#include "progress/QuestionTimesText.h"

#include <QStringList>

namespace progress {

QString questionTimesText(const std::optional<data::question_times::AttemptTime>& attempt,
                          const std::vector<data::question_times::QuestionTime>& slowest) {
    using data::question_times::timeText;
    // An attempt with no record, or one with zero questions, gets the fixed sentence, so average()
    // is never used over no questions.
    if (!attempt || attempt->questions <= 0)
        return QStringLiteral("No time per question was kept for this attempt.");
    QString text = QStringLiteral("Time per question: %1 on average over %2 questions.")
                       .arg(timeText(attempt->average()))
                       .arg(attempt->questions);
    if (slowest.empty())
        return text;
    // Slowest questions are named in the order given, each by its number in the attempt, its ID
    // and its time.
    QStringList named;
    for (const data::question_times::QuestionTime& question : slowest)
        named << QStringLiteral("question %1 (ID %2) %3")
                     .arg(question.number)
                     .arg(question.id)
                     .arg(timeText(question.seconds));
    return text + QStringLiteral(" Slowest: %1.").arg(named.join(QStringLiteral(", ")));
}

} // namespace progress
