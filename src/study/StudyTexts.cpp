/*
 * Turns the study model's readiness, cost, due, trust and retention figures into the fixed
 * sentences a window shows. Each function reads only the struct or number it is given and returns
 * a QString. Chances become whole percentages through `percent`. Texts that need enough answers
 * return either a "not enough yet" wording or, for costs, an empty string.
 */
#include "study/StudyTexts.h"

#include <QStringList>

#include <cmath>

namespace study {

int percent(double chance) {
    // Rounds half away from zero, so 0.125 gives 12.5 and then 13.
    return static_cast<int>(std::lround(chance * 100.0));
}

QString readinessSentence(const Readiness& readiness) {
    if (!readiness.enough) {
        QStringList parts;
        for (size_t i = 0; i < readiness.missing.size(); ++i) {
            // Only the first entry spells out "more" and the noun; later ones are shortened, e.g.
            // missing {Security, 3}, {Networking, 5} gives "3 more questions of Security, 5 of
            // Networking".
            const auto& [name, more] = readiness.missing[i];
            if (i == 0) {
                // The two-argument arg fills %2 with the noun and %3 with the category name in one
                // pass.
                parts << QStringLiteral("%1 more %2 of %3")
                             .arg(more)
                             .arg(more == 1 ? QStringLiteral("question")
                                            : QStringLiteral("questions"),
                                  name);
            } else {
                parts << QStringLiteral("%1 of %2").arg(more).arg(name);
            }
        }
        QString line = QStringLiteral("Readiness: not enough answers yet");
        // With no missing entries the sentence ends after "not enough answers yet".
        if (!parts.isEmpty())
            line += QStringLiteral(": ") + parts.join(QStringLiteral(", "));
        return line;
    }
    return QStringLiteral("Readiness: %1 % chance of passing the next exam (80 % range %2–%3 %)")
        .arg(percent(readiness.chance))
        .arg(percent(readiness.low))
        .arg(percent(readiness.high));
}

QString costSentence(const Readiness& readiness) {
    if (!readiness.enough)
        return {};
    QStringList parts;
    for (const Cost& cost : readiness.costs) {
        // Costs are taken in the order given, and the loop stops at the first one whose expected
        // misses round below 1 (2.6 gives 3, 0.4 gives 0 and ends the list), or once three parts
        // are held; later costs are not looked at.
        const long missed = std::lround(cost.expectedMissed);
        if (missed < 1 || parts.size() == 3)
            break;
        // Only the first part says "questions"; the rest are shortened to "about 2 of 12".
        parts << (parts.isEmpty() ? QStringLiteral("%1 (about %2 of %3 questions)")
                                  : QStringLiteral("%1 (about %2 of %3)"))
                     .arg(cost.name)
                     .arg(missed)
                     .arg(cost.questions);
    }
    if (parts.isEmpty())
        return {};
    QString list = parts.front();
    // One part stands alone, two are joined with "and", three with a comma and then "and".
    if (parts.size() == 2)
        list = parts[0] + QStringLiteral(" and ") + parts[1];
    else if (parts.size() == 3)
        list = parts[0] + QStringLiteral(", ") + parts[1] + QStringLiteral(" and ") + parts[2];
    return QStringLiteral("Most marks are lost in %1").arg(list);
}

QString dueSentence(int due) {
    // Zero takes the plural: "Due for review: 0 questions".
    return due == 1 ? QStringLiteral("Due for review: 1 question")
                    : QStringLiteral("Due for review: %1 questions").arg(due);
}

QString trustSentence(const Trust& trust) {
    if (!trust.enough) {
        // kTrustAttempts is the count the sentence promises; attempts is how many exist so far.
        return QStringLiteral("How far the readiness figure can be trusted shows once %1 exams "
                              "have one (%2 so far).")
            .arg(kTrustAttempts)
            .arg(trust.attempts);
    }
    return QStringLiteral("Over %1 exams the readiness figure scored %2 on the Brier scale (0 is "
                          "perfect, always saying 50 % scores 0.25), and the expected score "
                          "averaged %3 against %4 scored.")
        .arg(trust.attempts)
        .arg(trust.brier, 0, 'f', 2)
        .arg(std::lround(trust.meanExpectedScore))
        .arg(std::lround(trust.meanActualScore));
}

QString retentionSentence(double targetRetention) {
    return QStringLiteral("Target retention %1 %: a question comes back when the chance of "
                          "recalling it has fallen to %1 %. A higher target brings questions "
                          "back sooner (more reviews, fewer answers forgotten); a lower one "
                          "later (fewer reviews, more forgotten).")
        .arg(percent(targetRetention));
}

} // namespace study
