#pragma once

#include <QString>

#include <stdexcept>

namespace data {

// A fault of the question bank that the user can meet: the file is missing, damaged,
// of another kind, lacks a table or column, or cannot be written. The data layer
// throws it; the window that started the work catches it and tells the user.
class BankError : public std::runtime_error {
public:
    explicit BankError(const QString& userMessage);
    const QString& userMessage() const { return userMessage_; }

private:
    QString userMessage_;
};

} // namespace data
