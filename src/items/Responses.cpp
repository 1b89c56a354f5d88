/*
 * Builds and changes candidate responses. startingResponse and correctResponse make one response
 * per question kind. shuffledOrder gives the starting ordering through a seeded Fisher–Yates
 * shuffle using unbiased draws. isAnswered checks a response against its question's kind, and
 * moveStep reorders steps in place.
 */
#include "items/Responses.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace items {
namespace {

// A uniform draw from 0 to bound - 1: the draws below 2^64 mod bound are refused, so that
// every remainder is equally likely.
quint64 uniformBelow(std::mt19937_64& generator, quint64 bound) {
    // In unsigned arithmetic (0 - bound) % bound equals 2^64 mod bound. For bound 3 that is 1, so
    // only the draw 0 is refused, and the 2^64 - 1 draws left split evenly among 0, 1 and 2. The
    // bound must be nonzero; the shuffle passes 2 or more.
    const quint64 refusedBelow = (0 - bound) % bound;
    quint64 draw = generator();
    while (draw < refusedBelow)
        draw = generator();
    return draw % bound;
}

bool inOrder(const std::vector<int>& order) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != static_cast<int>(i))
            return false;
    }
    return true;
}

} // namespace

std::vector<int> shuffledOrder(int count, quint64 seed) {
    // A negative count gives an empty order rather than failing.
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    // With 0 or 1 steps no other order exists, and the retry loop below would never end.
    if (count < 2)
        return order;
    std::mt19937_64 generator(seed);
    // Shuffling again until the steps are out of order draws uniformly from the other orders;
    // at least half of all shuffles are out of order, so this ends quickly.
    do {
        // Each place from the last down to 1 swaps with a uniformly drawn place from 0 to itself.
        for (std::size_t i = order.size() - 1; i > 0; --i)
            std::swap(order[i], order[uniformBelow(generator, i + 1)]);
    } while (inOrder(order));
    return order;
}

Response startingResponse(const Question& question, quint64 seed) {
    switch (question.kind) {
    case Kind::Ordering:
        return OrderingResponse{shuffledOrder(static_cast<int>(question.steps.size()), seed)};
    case Kind::Matching:
        return MatchingResponse{std::vector<int>(question.items.size(), kNoTarget)};
    case Kind::HotSpot:
        return HotSpotResponse{std::vector<bool>(question.regions.size(), false)};
    case Kind::FillIn:
        // Fill-in falls through so that any other value of the kind also gets a fill-in response.
        break;
    }
    return FillInResponse{};
}

Response correctResponse(const Question& question) {
    switch (question.kind) {
    case Kind::Ordering: {
        std::vector<int> order(static_cast<std::size_t>(question.steps.size()));
        std::iota(order.begin(), order.end(), 0);
        return OrderingResponse{order};
    }
    case Kind::Matching: {
        MatchingResponse matching;
        for (const data::performance::MatchingItem& item : question.items)
            matching.targetOf.push_back(item.target);
        return matching;
    }
    case Kind::HotSpot: {
        HotSpotResponse hotSpot;
        for (const data::performance::Region& region : question.regions)
            hotSpot.chosen.push_back(region.correct);
        return hotSpot;
    }
    case Kind::FillIn:
        break;
    }
    // With no accepted answers, value(0) yields an empty string.
    return FillInResponse{question.answers.value(0)};
}

bool isAnswered(const Question& question, const Response& response) {
    switch (question.kind) {
    case Kind::Ordering:
        // Any ordering response counts, even one left in its shuffled starting order.
        return std::holds_alternative<OrderingResponse>(response);
    case Kind::Matching:
        if (const auto* matching = std::get_if<MatchingResponse>(&response))
            return std::any_of(matching->targetOf.begin(), matching->targetOf.end(),
                               [](int target) { return target != kNoTarget; });
        return false;
    case Kind::HotSpot:
        if (const auto* hotSpot = std::get_if<HotSpotResponse>(&response))
            return std::find(hotSpot->chosen.begin(), hotSpot->chosen.end(), true) !=
                   hotSpot->chosen.end();
        return false;
    case Kind::FillIn:
        if (const auto* fillIn = std::get_if<FillInResponse>(&response))
            return !fillIn->typed.trimmed().isEmpty();
        return false;
    }
    return false;
}

bool moveStep(OrderingResponse& response, int from, int to) {
    const int count = static_cast<int>(response.order.size());
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return false;
    const auto begin = response.order.begin();
    // Moving forward rotates the span [from, to] left by one: from a,b,c,d, moveStep(1, 3) gives
    // a,c,d,b. Moving back rotates [to, from] right by one: moveStep(3, 1) gives a,d,b,c.
    if (from < to)
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    else
        std::rotate(begin + to, begin + from, begin + from + 1);
    return true;
}

} // namespace items
