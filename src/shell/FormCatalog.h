#pragma once

namespace session {
class ExamSession;
}

namespace shell {

// Makes every window of the program known to platform::Forms by its id, each built with
// the run's session, and names the main window.
void registerAllForms(session::ExamSession& session);

} // namespace shell
