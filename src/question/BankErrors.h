#pragma once

#include "data/BankError.h"

class QWidget;

namespace question {

// Shows a fault of the question bank in the program's message-box style (title
// "Corvanti", critical icon), over the window that met it.
void reportBankError(QWidget* parent, const data::BankError& error);

// Runs work; a BankError it throws is reported to the user. Returns false when the
// work was stopped by a fault.
template <class Work> bool guarded(QWidget* parent, Work&& work) {
    try {
        work();
        return true;
    } catch (const data::BankError& error) {
        reportBankError(parent, error);
        return false;
    }
}

} // namespace question
