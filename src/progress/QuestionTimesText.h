#pragma once

#include "data/QuestionTimeTable.h"

#include <QString>

#include <optional>
#include <vector>

namespace progress {

// How many of an attempt's slowest questions are named.
inline constexpr int kSlowestQuestions = 5;

// The line below an attempt's breakdown: its average time per question and its slowest
// questions, each by its place in the attempt and its ID. An attempt recorded without
// times (before they were kept) says so.
QString questionTimesText(const std::optional<data::question_times::AttemptTime>& attempt,
                          const std::vector<data::question_times::QuestionTime>& slowest);

} // namespace progress
