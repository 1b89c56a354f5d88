#pragma once

#include <QString>

#include <map>

namespace data {
class Connection;
}

// The program's own settings kept with the question bank (how the question windows show
// their texts), in a table of our own: corvanti_settings(name, value), one row per setting.
// Banks made before it have no such table; it is created by the first write, and a bank
// without it reads as having no setting. A bank that cannot be written is left as it is.
// Faults of the bank are thrown as BankError.
namespace data::settings {

// Creates the table when the bank has none.
QString createStatement();

// Every stored setting, by name.
std::map<QString, QString> read(Connection& connection);
// Stores one setting, replacing its value. False, with nothing written, when the bank
// cannot be written.
bool write(Connection& connection, const QString& name, const QString& value);

} // namespace data::settings
