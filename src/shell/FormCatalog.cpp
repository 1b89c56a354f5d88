#include "shell/FormCatalog.h"

#include "platform/Forms.h"
#include "shell/Form1.h"

#include <memory>

namespace shell {
namespace {

template <class T> void add(const char* name) {
    platform::Forms::registerForm(QString::fromLatin1(name), [] { return std::make_unique<T>(); });
}

} // namespace

void registerAllForms() {
    add<Form1>("Form1");
}

} // namespace shell
