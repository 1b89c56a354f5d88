#include "shell/Module2.h"

#include "platform/Forms.h"
#include "session/Windows.h"
#include "shell/FormCatalog.h"

namespace Module2 {

void registerForms(session::ExamSession& session) {
    shell::registerAllForms(session);
}

void Main(session::ExamSession& session) {
    registerForms(session);
    platform::Forms::show(windows::Form1);
}

} // namespace Module2
