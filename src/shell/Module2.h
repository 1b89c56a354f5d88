#pragma once

// Start-up and the current question number.
namespace Module2 {

// The number of the current question, shown in the exam window; 0 when unset.
inline int QuestionNumber = 0;

// Registers the program's windows by name; safe to call more than once.
void registerForms();

// The program's start: shows the main window and returns.
void Main();

} // namespace Module2
