#pragma once

#include "data/PerformanceQuestions.h"

#include <QString>

#include <optional>

// How a fill-in answer is compared with the accepted ones. The comparison is of texts only:
// an accepted answer is never read as a pattern, whatever signs it holds.
namespace items {

// The form both sides are compared in: blanks at either end cut off, letters in their
// composed Unicode form (an "é" typed as "e" and an accent equals the one typed as one
// letter), and case folded when `ignoreCase` says so. Blanks inside stay as typed.
QString comparableAnswer(const QString& text, bool ignoreCase);

// The index of the accepted answer that the typed text equals; none when it equals none.
std::optional<int> acceptedAnswer(const data::performance::Question& question,
                                  const QString& typed);

} // namespace items
