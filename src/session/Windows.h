#pragma once

#include "platform/FormId.h"

// Every window of the program, named once. Windows show, hide and unload one another by
// these ids; the names are the windows' object names as well.
namespace windows {

using platform::FormId;

inline constexpr FormId Form1{"Form1"}; // the main window
inline constexpr FormId frmSplash{"frmSplash"};
inline constexpr FormId Dialog{"Dialog"};
inline constexpr FormId Form211{"Form211"}; // the exam
inline constexpr FormId Form5{"Form5"};     // show answer
inline constexpr FormId Form2C{"Form2C"};   // exhibit
inline constexpr FormId Form3{"Form3"};     // score sheet
inline constexpr FormId Form41{"Form41"};   // wrong answers of exams 1, 2, 3
inline constexpr FormId Form42{"Form42"};
inline constexpr FormId Form43{"Form43"};
inline constexpr FormId Form11{"Form11"}; // reviews of exams 1, 2, 3
inline constexpr FormId Form12{"Form12"};
inline constexpr FormId Form13{"Form13"};

// The practice exam's item review screen.
inline constexpr FormId frmItemReview{"frmItemReview"};

inline constexpr FormId Form31{"Form31"}; // help texts
inline constexpr FormId Form32{"Form32"};
inline constexpr FormId Form33{"Form33"};
inline constexpr FormId Form34{"Form34"};
inline constexpr FormId frmAbout{"frmAbout"};
inline constexpr FormId frmProgress{"frmProgress"};     // the progress history
inline constexpr FormId frmDrillSetup{"frmDrillSetup"}; // choosing a drill's questions
inline constexpr FormId frmDrill{"frmDrill"};           // the drill and its summary

// The wrong-answer window and the review window of exam 1, 2 or 3.
FormId wrongAnswers(int exam);
FormId review(int exam);

} // namespace windows
