/*
 * Scores a response against its question. score dispatches on the question's kind and reads the
 * response as that kind, so a response of another kind scores as an empty one. Each kind's scorer
 * builds one PartResult per part through add, which keeps the counts in step with the list. It
 * then writes the summary from those counts. gradeFor turns the counts into a grade.
 */
#include "items/Scoring.h"

#include "items/FillIn.h"
#include "items/ItemTexts.h"

namespace items {
namespace {

// The response as the question's kind, or an empty one of that kind (nothing answered).
template <typename Wanted> Wanted responseAs(const Response& response) {
    if (const auto* given = std::get_if<Wanted>(&response))
        return *given;
    return Wanted{};
}

// A response shorter than the question reads `missing` for the parts past its end.
template <typename T> T entry(const std::vector<T>& list, std::size_t index, T missing) {
    return index < list.size() ? list[index] : missing;
}

// Keeps partsTotal and partsRight consistent with the parts list; every part must go through here.
void add(Outcome& outcome, PartResult part) {
    ++outcome.partsTotal;
    outcome.partsRight += part.right ? 1 : 0;
    outcome.parts.push_back(std::move(part));
}

Outcome scoreOrdering(const Question& question, const OrderingResponse& response) {
    Outcome outcome;
    const int count = static_cast<int>(question.steps.size());
    for (int place = 0; place < count; ++place) {
        const int step = entry(response.order, std::size_t(place), -1);
        // An index outside the steps, including the -1 for a missing place, shows as "no step" and
        // can never equal `place`.
        const bool known = step >= 0 && step < count;
        add(outcome,
            {QStringLiteral("Step %1").arg(place + 1), known ? question.steps[step] : noStep(),
             question.steps[place], step == place});
    }
    outcome.summary = orderingSummary(outcome.partsRight, outcome.partsTotal);
    return outcome;
}

Outcome scoreMatching(const Question& question, const MatchingResponse& response) {
    Outcome outcome;
    const int targets = static_cast<int>(question.targets.size());
    for (std::size_t i = 0; i < question.items.size(); ++i) {
        const data::performance::MatchingItem& item = question.items[i];
        const int chosen = entry(response.targetOf, i, kNoTarget);
        const bool known = chosen >= 0 && chosen < targets;
        // targets.value gives an empty correct text if the item's own target index is out of
        // range. `known &&` stops a missing choice from matching.
        add(outcome, {item.text, known ? question.targets[chosen] : noTarget(),
                      question.targets.value(item.target), known && chosen == item.target});
    }
    outcome.summary = matchingSummary(outcome.partsRight, outcome.partsTotal);
    return outcome;
}

Outcome scoreHotSpot(const Question& question, const HotSpotResponse& response) {
    Outcome outcome;
    int rightRegions = 0;
    int wrongChosen = 0;
    for (std::size_t i = 0; i < question.regions.size(); ++i) {
        const data::performance::Region& region = question.regions[i];
        const bool chosen = entry(response.chosen, i, false);
        rightRegions += region.correct ? 1 : 0;
        wrongChosen += chosen && !region.correct ? 1 : 0;
        // Only regions chosen or right become parts, so partsTotal omits unchosen wrong regions.
        // With 3 right regions, 2 of them chosen and 1 wrong region chosen, there are 4 parts and
        // 2 right. The summary reads "2 of 3 right regions chosen; 1 wrong region chosen".
        if (chosen || region.correct)
            add(outcome, {region.name, chosenState(chosen), chosenState(region.correct),
                          chosen && region.correct});
    }
    outcome.summary = hotSpotSummary(outcome.partsRight, rightRegions, wrongChosen);
    return outcome;
}

Outcome scoreFillIn(const Question& question, const FillInResponse& response) {
    Outcome outcome;
    const QString typed = response.typed.trimmed();
    // The untrimmed text is passed on, since acceptedAnswer trims it itself.
    const bool accepted = acceptedAnswer(question, response.typed).has_value();
    add(outcome, {QStringLiteral("Your answer"), typed.isEmpty() ? nothingTyped() : typed,
                  question.answers.join(QStringLiteral(" or ")), accepted});
    outcome.summary = fillInSummary(!typed.isEmpty(), accepted);
    return outcome;
}

} // namespace

Grade gradeFor(int partsRight, int partsTotal) {
    // All right grades Good only when there is a part, so 0 of 0 ends as Again.
    if (partsTotal > 0 && partsRight == partsTotal)
        return Grade::Good;
    // More than half right is Hard: 3 of 5 gives 6 > 5, while 2 of 4 gives 4 > 4, false, and falls
    // to Again.
    if (2 * partsRight > partsTotal)
        return Grade::Hard;
    return Grade::Again;
}

Outcome score(const Question& question, const Response& response) {
    switch (question.kind) {
    case Kind::Ordering:
        return scoreOrdering(question, responseAs<OrderingResponse>(response));
    case Kind::Matching:
        return scoreMatching(question, responseAs<MatchingResponse>(response));
    case Kind::HotSpot:
        return scoreHotSpot(question, responseAs<HotSpotResponse>(response));
    // Fill-in, and any value outside the listed kinds, are scored after the switch as fill-in.
    case Kind::FillIn:
        break;
    }
    return scoreFillIn(question, responseAs<FillInResponse>(response));
}

} // namespace items
