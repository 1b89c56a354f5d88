#pragma once

#include "data/PerformanceQuestions.h"

#include <QString>
#include <QtGlobal>

#include <variant>
#include <vector>

// What the candidate answers to a performance-based question, kind by kind, and the moves
// that change it. Plain values: a window keeps one, changes it with the moves below as the
// candidate works, and hands it to items::score (Scoring.h) at Check.
namespace items {

using data::performance::Kind;
using data::performance::Question;

// Ordering: order[p] is the step the candidate put at place p, named by its index in
// Question::steps (which lists the steps in their right order). Step i is in place when
// order[i] == i.
struct OrderingResponse {
    std::vector<int> order;
};

inline constexpr int kNoTarget = -1;

// Matching: per item of Question::items, the index of the target chosen for it in
// Question::targets, or kNoTarget.
struct MatchingResponse {
    std::vector<int> targetOf;
};

// Hot spot: per region of Question::regions, whether the candidate chose it.
struct HotSpotResponse {
    std::vector<bool> chosen;
};

// Fill-in: the text as typed.
struct FillInResponse {
    QString typed;
};

using Response = std::variant<OrderingResponse, MatchingResponse, HotSpotResponse, FillInResponse>;

// The response a question starts with: an ordering's steps in shuffledOrder(steps, seed),
// every item without a target, no region chosen, nothing typed.
Response startingResponse(const Question& question, quint64 seed);

// The right answer as a response: the steps in order, each item on its right target, the
// right regions chosen, the first accepted answer typed.
Response correctResponse(const Question& question);

// Whether the response answers the question at all: an ordering always does (the order shown
// is an answer), a matching once an item has a target, a hot spot once a region is chosen, a
// fill-in once anything but blanks is typed. A response of another kind answers nothing.
bool isAnswered(const Question& question, const Response& response);

// A permutation of 0 to count - 1 that is never in order when count >= 2, drawn uniformly
// from all the others, and the same for the same seed on every machine (its own draw over
// std::mt19937_64, whose output the standard fixes).
std::vector<int> shuffledOrder(int count, quint64 seed);

// Moves the step at place `from` to place `to`, the steps between shifting by one place:
// Ctrl+Up is moveStep(response, p, p - 1), a drop moveStep(response, dragged, dropped).
// Returns false, and changes nothing, when a place lies outside the list or both are equal.
bool moveStep(OrderingResponse& response, int from, int to);

} // namespace items
