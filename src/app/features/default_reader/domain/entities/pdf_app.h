#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// An application that opens PDF files, as the host lists it.
struct PdfApp {
    QString packageName;  // the application's identifier (desktop entry id)
    QString appName;
    QByteArray icon;      // image bytes; the host sends none

    // From a host map: "packageName", "appName" and an optional "icon" ("isCurrent" is not read).
    static PdfApp fromMap(const QVariantMap& map) {
        return {map.value(QStringLiteral("packageName")).toString(),
                map.value(QStringLiteral("appName")).toString(),
                map.value(QStringLiteral("icon")).toByteArray()};
    }

    friend bool operator==(const PdfApp&, const PdfApp&) = default;
};
