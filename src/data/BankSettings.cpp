/*
 * Takes the bank password from the environment first and the INI file second, and prefixes it for
 * the two connect-string forms.
 */
#include "data/BankSettings.h"

#include <QSettings>

namespace bank_settings {

QString password() {
    QString fromEnvironment = qEnvironmentVariable("CORVANTI_BANK_PASSWORD");
    // An empty variable counts as unset and falls through to the file.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QSettings file(QStringLiteral("corvanti.conf"), QSettings::IniFormat);
    return file.value(QStringLiteral("bank/password")).toString();
}

QString connectWithPassword() {
    return QStringLiteral(";pwd=") + password();
}

QString connectBare() {
    return QStringLiteral(";") + password();
}

} // namespace bank_settings
