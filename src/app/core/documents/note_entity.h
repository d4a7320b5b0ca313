#pragma once

#include <QDateTime>
#include <QString>

// A piece of document text the user kept, filed in one category. `categoryName` is a copy taken
// when the note was made and is not updated later.
struct NoteEntity {
    QString id;  // "note_" + creation time in milliseconds since the epoch
    QString categoryId;
    QString categoryName;
    QString content;  // trimmed
    QString documentId;
    QString documentName;
    QString documentPath;
    int pageNumber = 1;   // counted from 1
    QDateTime createdAt;  // local time

    friend bool operator==(const NoteEntity&, const NoteEntity&) = default;
};
