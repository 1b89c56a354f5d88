#pragma once

#include "items/Responses.h"

#include <QString>

#include <vector>

// Scoring a performance-based question part by part: the steps of an ordering, the items of
// a matching, the regions of a hot spot that are right or were chosen, the one answer of a
// fill-in. The question is right only when every part is; partial credit is shown, never
// hidden, and grades the answer for the study model.
namespace items {

// How well the candidate knew the question, for the study model's memory of it.
enum class Grade { Again, Hard, Good };

// Every part right: Good; more than half of them right: Hard; otherwise Again (so also when
// there are no parts at all).
Grade gradeFor(int partsRight, int partsTotal);

// One part: the candidate's answer beside the correct one.
//   ordering  label "Step 3", given the step put at place 3, correct the step that belongs
//   matching  label the item, given the target chosen (or "no target"), correct its target
//   hot spot  label the region's name, given and correct "chosen" or "not chosen"
//   fill-in   label "Your answer", given the text typed (or "nothing typed"), correct the
//             accepted answers joined by " or "
struct PartResult {
    QString label;
    QString given;
    QString correct;
    bool right = false;
};

struct Outcome {
    int partsRight = 0;
    int partsTotal = 0;
    std::vector<PartResult> parts; // in the order the question lists them
    QString summary;               // "4 of 6 steps in place" (ItemTexts.h)

    bool isRight() const { return partsTotal > 0 && partsRight == partsTotal; }
    Grade grade() const { return gradeFor(partsRight, partsTotal); }
};

// Scores the response. The parts, per kind:
//   ordering  every place: right when the step that belongs there is there
//   matching  every item: right when it is matched to its right target
//   hot spot  every region that is right or was chosen: right when it is both, so that a
//             region chosen wrongly counts against the answer as a right one missed does
//   fill-in   the one answer: right when it equals an accepted one (FillIn.h)
// A response of another kind than the question's, or one with fewer entries than the
// question has parts, counts what is missing as not answered.
Outcome score(const Question& question, const Response& response);

} // namespace items
