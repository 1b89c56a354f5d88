#pragma once

#include "study/StudyModel.h"

#include <QString>

// The sentences the windows show of the study model, letter for letter, worked out apart
// from any widget.
namespace study {

// A chance as a whole percentage, rounded.
int percent(double chance);
// "Readiness: 64 % chance of passing the next exam (80 % range 51–75 %)", or
// "Readiness: not enough answers yet: 3 more questions of Security, 5 of Networking".
QString readinessSentence(const Readiness& readiness);
// "Most marks are lost in Security (about 3 of 9 questions) and Networking (about 2 of 12)";
// empty without enough answers or without a category that loses one.
QString costSentence(const Readiness& readiness);
// "Due for review: 12 questions" ("1 question").
QString dueSentence(int due);
// How well the stored readiness figures predicted, in one sentence.
QString trustSentence(const Trust& trust);
// What a target retention trades.
QString retentionSentence(double targetRetention);

} // namespace study
