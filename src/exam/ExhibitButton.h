#pragma once

class QWidget;

namespace data {
class DataView;
}

namespace exam {

// The exhibit rule of every window that shows one question at a time: after each move
// the current question's diagram1 goes into ExhibitPicturePath, and the exhibit button
// shows only when that names a picture.
void lookUpExhibit(const data::DataView& view, QWidget& Picture1);

// A click on the exhibit button: shows the exhibit window and hides the window the
// candidate came from. Does nothing when there is no picture to show.
void openExhibit(QWidget& fromWindow);

} // namespace exam
