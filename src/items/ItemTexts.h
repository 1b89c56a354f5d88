#pragma once

#include "data/PerformanceQuestions.h"
#include "items/Scoring.h"

#include <QString>

// The words the candidate reads and hears about a performance-based question.
namespace items {

// "Ordering", "Matching", "Hot spot", "Fill-in".
QString kindTitle(data::performance::Kind kind);

// What Check says of the whole answer.
QString orderingSummary(int inPlace, int steps); // "4 of 6 steps in place"
QString matchingSummary(int matched, int items); // "3 of 5 items matched correctly"
// "2 of 3 right regions chosen", and when some were chosen wrongly
// "2 of 3 right regions chosen; 1 wrong region chosen".
QString hotSpotSummary(int rightChosen, int rightRegions, int wrongChosen);
// "Your answer is accepted", "Your answer is not accepted" or "No answer typed".
QString fillInSummary(bool typed, bool accepted);

// The words for a part's answer.
QString noStep();                 // "no step", for a place the response leaves empty
QString noTarget();               // "no target"
QString nothingTyped();           // "nothing typed"
QString chosenState(bool chosen); // "chosen", "not chosen"

// One part on a line: "Step 3: Test the theory; right" or, when wrong,
// "Step 3: Test the theory; correct: Establish a theory of probable cause".
QString partLine(const PartResult& part);

// What a screen reader says for a step, a match and a region as the candidate moves them.
QString spokenStep(int place, int count, const QString& step); // "Step 2 of 5: <step>"
// "SSH, matched to 22", or "SSH, not matched" for an empty target.
QString spokenMatch(const QString& item, const QString& target);
QString spokenRegion(const QString& name, bool chosen); // "WAN port, chosen"

} // namespace items
