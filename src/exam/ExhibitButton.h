#pragma once

#include <QStringList>

class QWidget;

namespace data {
class DataView;
}

namespace exam {

// The exhibit mechanism of every window that shows one question at a time (the exam
// window, the wrong-answer windows and the review windows), kept in one place.

// After a move: the current question's diagram1 goes into ExhibitPicturePath, and the
// exhibit button shows only when that names a picture. Without a current question (an
// empty view, or one that could not open) there is no exhibit.
void lookUpExhibit(const data::DataView& view, QWidget& Picture1);

// A click on the exhibit button: reads the current question's diagram1 afresh into
// ExhibitPicturePath (a window whose button is shown before its first move must not
// show another question's picture), then shows the exhibit window and hides the
// window the candidate came from. Does nothing when the question has no picture.
void openExhibit(const data::DataView& view, QWidget& fromWindow);

// The way back from the exhibit window, in the order the windows are shown: the review
// window of ExamMode 11, 22 or 33, then for exams 1, 2, 3 in turn the wrong-answer
// window of WrongAnswersExam k or else the exam window when ExamMode is k.
QStringList exhibitReturnWindows(int examMode, int wrongAnswersExam);

} // namespace exam
