#include "data/BankError.h"

#include "platform/Desktop.h"

namespace data {

BankError::BankError(const QString& userMessage)
    : std::runtime_error(userMessage.toStdString()), userMessage_(userMessage) {}

void reportBankError(QWidget* parent, const BankError& error) {
    platform::msgBox(parent, error.userMessage(), platform::Desktop::Buttons::Ok,
                     platform::Desktop::Icon::Critical);
}

} // namespace data
