#pragma once

#include <QDateTime>
#include <QString>

// A category of notes. `createdAt` alone orders the categories.
struct NoteCategoryEntity {
    QString id;  // "cat_" + milliseconds since the epoch; "cat_default_1".."4" for the built-ins
    QString name;
    QDateTime createdAt;  // local time

    friend bool operator==(const NoteCategoryEntity&, const NoteCategoryEntity&) = default;
};
