#pragma once

#include <QString>
#include <QVariant>

class QLabel;

// The exam state shared by every window for the whole run. Nothing here is saved.
// An unset number reads as 0 and an unset text as empty text.
namespace Module1 {

// Which practice exam (1, 2, 3) or review (11, 22, 33) is active; 0 for none.
inline int ExamMode = 0;
// Which exam's wrong-answer window was opened since the last score-sheet Exit; 0 for none.
inline int WrongAnswersExam = 0;
// Time allowed for a practice exam, in minutes; set by SetExamMinutes.
inline int ExamMinutes = 0;
// Number of questions in a practice exam, used by the score.
inline int ExamQuestionCount = 0;
// Passing score on the 1000-point scale; set by ShowExamTitleAndPassScore.
inline int PassScore = 0;
// The name confirmed in the Exam menu's input box; empty when it was cancelled.
inline QString CandidateName;
// The diagram1 value of the question looked up last. Null or empty means no exhibit.
inline QVariant ExhibitPicturePath;

void SetExamMinutes();

// Writes the exam title and the pass score into the score sheet's labels and sets
// PassScore.
void ShowExamTitleAndPassScore(QLabel& lblExamTitle, QLabel& lblPassScore);

// True when ExhibitPicturePath names a picture (not null, not empty).
bool hasExhibit();

// Returns every variable to its unset state, as at program start.
void resetState();

} // namespace Module1
