#pragma once

#include <QRect>
#include <QString>

#include <optional>

// What to hand to the share sheet. Empty texts are left out.
struct ShareRequest {
    QString text;
    QString subject;
    QString title;
    QString filePath;  // a local file to share; empty for none
    QString mimeType;  // of filePath
    // Where on the screen (global coordinates) the action that shared was; the sheet opens
    // next to it.
    std::optional<QRect> anchor;

    friend bool operator==(const ShareRequest&, const ShareRequest&) = default;
};
