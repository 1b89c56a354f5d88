/*
 * Starts the program: registers the windows with the session, applies the candidate's colour
 * scheme (the standard one when the stored code names no scheme), and then shows the main window
 * Form1.
 */
#include "shell/Module2.h"

#include "platform/Forms.h"
#include "question/DisplayTools.h"
#include "session/ExamSession.h"
#include "session/Windows.h"
#include "shell/FormCatalog.h"

namespace Module2 {

void registerForms(session::ExamSession& session) {
    shell::registerAllForms(session);
}

void Main(session::ExamSession& session) {
    registerForms(session);
    // The candidate's scheme from the first window on.
    question::readDisplaySettings(session);
    question::showScheme(
        question::schemeFromCode(session.ColourScheme).value_or(question::Scheme::Standard));
    platform::Forms::show(windows::Form1);
}

} // namespace Module2
