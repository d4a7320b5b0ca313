#pragma once

#include <QRect>
#include <QString>

#include "core/documents/document_entity.h"

class QWidget;

// What a document shown in a list or grid can ask for: to be opened, its options sheet, a rename
// or a delete. The documents feature answers and the shell registers it, so the collection pages
// need not know that feature. UI thread.
class DocumentRequests {
public:
    virtual ~DocumentRequests() = default;

    // The registered requests.
    static DocumentRequests& of();

    // `source` names the list for the usage event: "recent", "bookmarks", "pinned", ...
    virtual void open(const DocumentEntity& document, const QString& source) = 0;
    // The options sheet, its arrow pointing at `anchor` (global coordinates) where it has one.
    virtual void showOptions(QWidget* context, const DocumentEntity& document,
                             const QRect& anchor) = 0;
    virtual void rename(QWidget* context, const DocumentEntity& document) = 0;
    // Asks first, then deletes the file and forgets it in every collection.
    virtual void confirmDelete(QWidget* context, const DocumentEntity& document) = 0;
};
