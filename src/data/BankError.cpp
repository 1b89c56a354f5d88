/*
 * Keeps the message as a QString and, converted, as what()'s text.
 */
#include "data/BankError.h"

namespace data {

BankError::BankError(const QString& userMessage)
    : std::runtime_error(userMessage.toStdString()), userMessage_(userMessage) {}

} // namespace data
