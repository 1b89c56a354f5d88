#pragma once

#include <QString>

// What a question's text says of itself, without the bank or any window: how many answers
// it asks for, whether the marks given fall short of that, and the words it begins with.
namespace data::stem {

// The number of answers the text asks for ("Which two ...", "(Choose two.)", "Select 3"),
// 1 to 4; 0 when it names none.
int statedAnswers(const QString& text);

// How far a question is answered.
enum class AnswerState {
    Unanswered, // no choice marked
    Incomplete, // a multiple-answer question with fewer marks than its text asks for
    Answered,
};

// A multiple-answer question (any type but exactly "single_answer") is incomplete while it
// has marks, but fewer than its text asks for. The count comes from the text alone: what
// the candidate was told, never the key, so the state gives nothing of the key away; a
// text that names no count makes any mark an answer.
AnswerState answerState(const QString& text, const QString& questionType, int marks);

// The first words of a text on one line, about `length` characters: cut after the last
// whole word that fits, with an ellipsis; a first word longer than that is cut inside.
QString firstWords(const QString& text, int length = 60);

} // namespace data::stem
