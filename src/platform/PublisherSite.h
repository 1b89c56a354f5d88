#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// The publisher's web site: the one place that names its host. Help and order pages
// are paths below it.
inline const QString& publisherSite() {
    static const QString site = QStringLiteral("https://corvanti.example");
    return site;
}

inline QUrl publisherPage(const QString& path) {
    return QUrl(publisherSite() + path);
}

// The publisher's e-mail addresses, as the help texts give them.
inline const QString& supportAddress() {
    static const QString address = QStringLiteral("support@corvanti.example");
    return address;
}

inline const QString& salesAddress() {
    static const QString address = QStringLiteral("sales@corvanti.example");
    return address;
}

} // namespace platform
