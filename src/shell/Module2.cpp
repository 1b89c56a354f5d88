#include "shell/Module2.h"

#include "shell/FormCatalog.h"

#include "platform/Forms.h"

namespace Module2 {

void registerForms() {
    shell::registerAllForms();
}

void Main() {
    registerForms();
    platform::Forms::show(QStringLiteral("Form1"));
}

} // namespace Module2
