#include "shell/FormCatalog.h"

#include "platform/Forms.h"
#include "shell/Form1.h"
#include "shell/TextWindow.h"
#include "shell/frmAbout.h"

#include <memory>

namespace shell {
namespace {

template <class T> void add(const char* name) {
    platform::Forms::registerForm(QString::fromLatin1(name), [] { return std::make_unique<T>(); });
}

} // namespace

void registerAllForms() {
    add<Form1>("Form1");
    add<Form31>("Form31");
    add<Form32>("Form32");
    add<Form33>("Form33");
    add<Form34>("Form34");
    add<frmAbout>("frmAbout");
}

} // namespace shell
