#pragma once

namespace session {
class ExamSession;
}

// The program's start.
namespace Module2 {

// Registers the program's windows, each given the run's session; safe to call more than
// once.
void registerForms(session::ExamSession& session);

// The program's start: registers the windows and shows the main window, then returns.
// The session lives as long as the program runs.
void Main(session::ExamSession& session);

} // namespace Module2
