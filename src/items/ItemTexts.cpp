/*
 * Builds the English phrases shown and spoken about a question from counts, labels and flags. The
 * helpers counted and partOf choose the singular or plural noun by count, and the summaries add
 * their fixed endings to those phrases.
 */
#include "items/ItemTexts.h"

namespace items {
namespace {

// "1 step", "2 steps": the noun follows the count it stands after.
QString counted(int count, const QString& one, const QString& many) {
    // Only a count of exactly 1 takes the singular, so 0 gives "0 steps".
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// "4 of 6 steps ...": the noun follows the total.
QString partOf(int part, int total, const QString& one, const QString& many) {
    // The noun agrees with the total, not the part: partOf(1, 3, "step", "steps") gives "1 of 3
    // steps".
    return QStringLiteral("%1 of %2").arg(part).arg(counted(total, one, many));
}

} // namespace

QString kindTitle(data::performance::Kind kind) {
    switch (kind) {
    case data::performance::Kind::Ordering:
        return QStringLiteral("Ordering");
    case data::performance::Kind::Matching:
        return QStringLiteral("Matching");
    case data::performance::Kind::HotSpot:
        return QStringLiteral("Hot spot");
    case data::performance::Kind::FillIn:
        return QStringLiteral("Fill-in");
    }
    // Reached only for a value outside the four listed kinds, which gets an empty title.
    return {};
}

QString orderingSummary(int inPlace, int steps) {
    return partOf(inPlace, steps, QStringLiteral("step"), QStringLiteral("steps")) +
           QStringLiteral(" in place");
}

QString matchingSummary(int matched, int items) {
    return partOf(matched, items, QStringLiteral("item"), QStringLiteral("items")) +
           QStringLiteral(" matched correctly");
}

QString hotSpotSummary(int rightChosen, int rightRegions, int wrongChosen) {
    QString text = partOf(rightChosen, rightRegions, QStringLiteral("right region"),
                          QStringLiteral("right regions")) +
                   QStringLiteral(" chosen");
    // With no wrong choice the second clause is left out, so hotSpotSummary(2, 3, 0) gives "2 of 3
    // right regions chosen".
    if (wrongChosen > 0)
        text += QStringLiteral("; %1 chosen")
                    .arg(counted(wrongChosen, QStringLiteral("wrong region"),
                                 QStringLiteral("wrong regions")));
    return text;
}

QString fillInSummary(bool typed, bool accepted) {
    // An untyped answer reports "No answer typed" whatever `accepted` holds.
    if (!typed)
        return QStringLiteral("No answer typed");
    return accepted ? QStringLiteral("Your answer is accepted")
                    : QStringLiteral("Your answer is not accepted");
}

QString noStep() {
    return QStringLiteral("no step");
}

QString noTarget() {
    return QStringLiteral("no target");
}

QString nothingTyped() {
    return QStringLiteral("nothing typed");
}

QString chosenState(bool chosen) {
    return chosen ? QStringLiteral("chosen") : QStringLiteral("not chosen");
}

QString partLine(const PartResult& part) {
    // A right part omits the correct text, since it would only repeat the given one.
    if (part.right)
        return QStringLiteral("%1: %2; right").arg(part.label, part.given);
    return QStringLiteral("%1: %2; correct: %3").arg(part.label, part.given, part.correct);
}

QString spokenStep(int place, int count, const QString& step) {
    return QStringLiteral("Step %1 of %2: %3").arg(place).arg(count).arg(step);
}

QString spokenMatch(const QString& item, const QString& target) {
    // An empty target string is the one case worded as unmatched.
    if (target.isEmpty())
        return QStringLiteral("%1, not matched").arg(item);
    return QStringLiteral("%1, matched to %2").arg(item, target);
}

QString spokenRegion(const QString& name, bool chosen) {
    return QStringLiteral("%1, %2").arg(name, chosenState(chosen));
}

} // namespace items
