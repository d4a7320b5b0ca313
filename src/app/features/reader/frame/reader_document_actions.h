#pragma once

#include <QObject>
#include <QRect>

#include <optional>

#include "core/bloc/subscription.h"
#include "core/documents/document_entity.h"

class QWidget;

// Pin, bookmark and share for the document a reader shows, with their messages. Pinned and
// bookmarked are looked up by the document's id in the app-wide lists. UI thread.
class ReaderDocumentActions : public QObject {
    Q_OBJECT
public:
    explicit ReaderDocumentActions(QObject* parent = nullptr);

    void setDocument(const DocumentEntity& document) { m_document = document; }
    const DocumentEntity& document() const { return m_document; }

    bool isPinned() const;
    bool isBookmarked() const;
    // Pins or unpins, then says which ("Document pinned" / "Document unpinned") over
    // `context`'s window.
    void togglePin(QWidget* context);
    void toggleBookmark();
    // The share sheet at `anchor` (screen coordinates); `originalUrl` is the web address a
    // downloaded document came from. Nothing when no share service is registered.
    void share(const QRect& anchor, const std::optional<QString>& originalUrl = std::nullopt);

Q_SIGNALS:
    // The pinned or bookmarked lists changed.
    void changed();

private:
    DocumentEntity m_document;
    Subscription m_marks;
};
