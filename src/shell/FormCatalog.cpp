#include "shell/FormCatalog.h"

#include "exam/Dialog.h"
#include "exam/Form211.h"
#include "exam/Form2C.h"
#include "exam/Form5.h"
#include "exam/frmSplash.h"
#include "platform/Forms.h"
#include "results/Form3.h"
#include "results/WrongAnswerWindow.h"
#include "review/ReviewWindow.h"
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
    add<exam::frmSplash>("frmSplash");
    add<exam::Dialog>("Dialog");
    add<exam::Form211>("Form211");
    add<exam::Form5>("Form5");
    add<results::Form3>("Form3");
    for (int exam = 1; exam <= 3; ++exam) {
        const results::WrongAnswerExam& review = results::wrongAnswerExam(exam);
        platform::Forms::registerForm(QString::fromLatin1(review.formName), [&review] {
            return std::make_unique<results::WrongAnswerWindow>(review);
        });
    }
    add<exam::Form2C>("Form2C");
    for (int exam = 1; exam <= 3; ++exam) {
        const review::ReviewExam& config = *review::reviewExam(exam);
        platform::Forms::registerForm(QString::fromLatin1(config.formName), [&config] {
            return std::make_unique<review::ReviewWindow>(config);
        });
    }
    add<Form31>("Form31");
    add<Form32>("Form32");
    add<Form33>("Form33");
    add<Form34>("Form34");
    add<frmAbout>("frmAbout");
}

} // namespace shell
