#pragma once

#include <QString>

// The connect strings that the data-source controls carry. The bank's password is a
// setting, never a literal in the program: the environment variable
// CORVANTI_BANK_PASSWORD, else the key bank/password of corvanti.conf in the working
// folder, else empty. The SQLite bank itself opens by file name alone; the password is
// only carried, never logged or shown.
namespace bank_settings {

QString password();
// ";pwd=<password>", the form most controls carry.
QString connectWithPassword();
// ";<password>", the form of the show-answer controls.
QString connectBare();

} // namespace bank_settings
