#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "core/documents/document_entity.h"
#include "core/documents/note_entity.h"

class BottomSheet;
class QWidget;

// What a reader needs of the notes: the stored notes, and the sheet that files selected text as
// a note. The shell registers it over the notes feature, so readers need not know that feature.
struct NoteCapture {
    // Every stored note, newest first. Throws when the store fails.
    std::function<QList<NoteEntity>()> allNotes;
    // Opens the add-to-note sheet over the window of `context` for `text` from page
    // `pageNumber` (1-based) of `document`; the sheet's closed() tells when it is gone.
    std::function<BottomSheet*(QWidget* context, const QString& text,
                               const DocumentEntity& document, int pageNumber)>
        showAddToNote;
};
