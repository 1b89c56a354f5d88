#pragma once

class QWidget;

namespace question {
class DataView;
}
namespace session {
class ExamSession;
}

namespace question {

// The exhibit mechanism of every window that shows one question at a time (the exam
// window, the wrong-answer windows and the review windows), kept in one place.

// After a move: the current question's diagram1 goes into the session's
// ExhibitPicturePath, and the exhibit button shows only when that names a picture.
// Without a current question (an empty view, or one that could not open) there is no
// exhibit.
void lookUpExhibit(session::ExamSession& session, const question::DataView& view, QWidget& Picture1);

// A click on the exhibit button: reads the current question's diagram1 afresh into
// ExhibitPicturePath (a window whose button is shown before its first move must not
// show another question's picture), then shows the exhibit window and hides the
// window the candidate came from. Does nothing when the question has no picture.
void openExhibit(session::ExamSession& session, const question::DataView& view, QWidget& fromWindow);

} // namespace question
