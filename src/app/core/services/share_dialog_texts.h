#pragma once

#include <QString>

// The share dialog's own words, in one place.
struct ShareDialogTexts {
    QString windowTitle = QStringLiteral("Share");
    QString copyText = QStringLiteral("Copy text");
    QString copyFilePath = QStringLiteral("Copy file path");
    QString sendByEmail = QStringLiteral("Send by e-mail");
    QString showInFolder = QStringLiteral("Show in folder");
    QString close = QStringLiteral("Close");
};
