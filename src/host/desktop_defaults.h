#pragma once

#include <QList>
#include <QString>

// The desktop's answers about PDF viewers, from its MIME associations (GIO reads the
// .desktop files and mimeapps.list of the XDG folders). Never fails: missing information gives
// false or an empty list.
namespace desktop_defaults {

struct PdfApp {
    QString appName;      // the display name
    QString packageName;  // the desktop-file id, "org.example.Viewer.desktop"
    bool isCurrent = false;
};

// Whether the default application for PDF files is `ownId` (a desktop-file id).
bool isDefaultPdfReader(const QString& ownId);
// Every application that opens PDF files, in the desktop's order; `ownId` marked current.
QList<PdfApp> pdfApps(const QString& ownId);
// Opens the desktop's default-applications settings (GNOME's or KDE's) when one is installed.
// False, with a line in the log, when there is none.
bool openDefaultAppSettings();

}  // namespace desktop_defaults
