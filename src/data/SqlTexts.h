#pragma once

#include <QString>

// Every SQL text the program sends to the question bank, cited by purpose and exam
// (1, 2 or 3). They are kept in the Jet dialect, letter for letter as the program has
// always sent them; jet::toSqlite carries each one over to SQLite when it is run.
namespace sql {

// Empties tblRandom before a draw.
QString drawnQuestionsClear();
// Empties showans before a show-answer request.
QString showAnswerClear();
// Empties cat_scores before the score sheet is built.
QString categoryScoresClear();

// The drawn questions of an exam: tblRandom joined with the answer sheet table.
QString examQuestionSet(int exam);
// The answer key row of the question whose ID is in showans.
QString showAnswerSet(int exam);
// One row per question of a category in the whole answer sheet table.
QString categoryTotalCount(int exam, int category);
// Sets all four marks of every row of the exam's answer sheet table to No.
QString answerSheetReset(int exam);
// One row per answer sheet row whose marks differ from the key.
QString wrongAnswerCount(int exam);
// One row per question of a category whose four marks all equal the key.
QString categoryCorrectCount(int exam, int category);
// The wrongly answered questions with the key's and the candidate's marks.
QString wrongAnswerReviewSet(int exam);

} // namespace sql
