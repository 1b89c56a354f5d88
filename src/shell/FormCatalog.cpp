/*
 * Registers a factory for every window id with platform::Forms; each factory builds its window,
 * passing the run's session where the class takes one. The session is captured by reference, so it
 * must outlive every factory and every window built from it. The exam-numbered windows are
 * registered in a loop over exams 1 to 3.
 */
#include "shell/FormCatalog.h"

#include "drill/frmDrill.h"
#include "drill/frmDrillSetup.h"
#include "exam/Dialog.h"
#include "exam/Form211.h"
#include "exam/Form2C.h"
#include "exam/Form5.h"
#include "exam/frmItemReview.h"
#include "exam/frmSplash.h"
#include "platform/Forms.h"
#include "progress/frmProgress.h"
#include "results/Form3.h"
#include "results/WrongAnswerWindow.h"
#include "review/ReviewWindow.h"
#include "session/Windows.h"
#include "shell/Form1.h"
#include "shell/TextWindow.h"
#include "shell/frmAbout.h"

#include <memory>

namespace shell {
namespace {

using platform::Forms::registerForm;

template <class T> void add(platform::FormId id) {
    // Nothing is built here; construction waits until platform::Forms calls the factory.
    registerForm(id, [] { return std::make_unique<T>(); });
}

template <class T> void addWithSession(platform::FormId id, session::ExamSession& session) {
    registerForm(id, [&session] { return std::make_unique<T>(session); });
}

} // namespace

void registerAllForms(session::ExamSession& session) {
    addWithSession<Form1>(windows::Form1, session);
    // The main window is named only after its factory is registered under the same id.
    platform::Forms::setMainWindow(windows::Form1);
    add<exam::frmSplash>(windows::frmSplash);
    addWithSession<exam::Dialog>(windows::Dialog, session);
    addWithSession<exam::Form211>(windows::Form211, session);
    addWithSession<exam::Form5>(windows::Form5, session);
    addWithSession<results::Form3>(windows::Form3, session);
    addWithSession<exam::Form2C>(windows::Form2C, session);
    addWithSession<exam::frmItemReview>(windows::frmItemReview, session);
    for (int exam = 1; exam <= 3; ++exam) {
        const results::WrongAnswerExam& wrong = results::wrongAnswerExam(exam);
        registerForm(wrong.form, [&wrong, &session] {
            return std::make_unique<results::WrongAnswerWindow>(wrong, session);
        });
        // reviewExam returns a pointer into a static table and is non-null for 1 to 3. That is why
        // this dereference is valid, and why the entry captured by reference stays valid whenever
        // the factory runs later.
        const review::ReviewExam& reviewed = *review::reviewExam(exam);
        registerForm(reviewed.form, [&reviewed, &session] {
            return std::make_unique<review::ReviewWindow>(reviewed, session);
        });
    }
    add<Form31>(windows::Form31);
    add<Form32>(windows::Form32);
    add<Form33>(windows::Form33);
    add<Form34>(windows::Form34);
    add<frmAbout>(windows::frmAbout);
    addWithSession<progress::frmProgress>(windows::frmProgress, session);
    addWithSession<drill::frmDrillSetup>(windows::frmDrillSetup, session);
    addWithSession<drill::frmDrill>(windows::frmDrill, session);
}

} // namespace shell
