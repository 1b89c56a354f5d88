/*
 * Shows a bank fault's user message to the user in a critical message box with one OK button.
 */
#include "question/BankErrors.h"

#include "platform/Desktop.h"

namespace question {

void reportBankError(QWidget* parent, const data::BankError& error) {
    platform::msgBox(parent, error.userMessage(), platform::Desktop::Buttons::Ok,
                     platform::Desktop::Icon::Critical);
}

} // namespace question
