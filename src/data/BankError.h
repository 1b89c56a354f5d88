#pragma once

#include <QString>

#include <stdexcept>

class QWidget;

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

// Shows the fault in the program's message-box style (title "Corvanti", critical icon).
void reportBankError(QWidget* parent, const BankError& error);

// Runs work; a BankError it throws is reported to the user. Returns false when the
// work was stopped by a fault.
template <class Work> bool guarded(QWidget* parent, Work&& work) {
    try {
        work();
        return true;
    } catch (const BankError& error) {
        reportBankError(parent, error);
        return false;
    }
}

} // namespace data
