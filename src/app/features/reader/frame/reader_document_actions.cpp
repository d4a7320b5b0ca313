#include "features/reader/frame/reader_document_actions.h"

#include <QDateTime>

#include "core/documents/document_marks.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/share_service.h"
#include "core/widgets/snackbar_service.h"
#include "l10n/app_localizations.h"

ReaderDocumentActions::ReaderDocumentActions(QObject* parent) : QObject(parent) {
    m_marks = DocumentMarks::of().listen([this] { Q_EMIT changed(); });
}

bool ReaderDocumentActions::isPinned() const {
    return DocumentMarks::of().isPinned(m_document.id);
}

bool ReaderDocumentActions::isBookmarked() const {
    return DocumentMarks::of().isBookmarked(m_document.id);
}

void ReaderDocumentActions::togglePin(QWidget* context) {
    // The message follows the state before the toggle.
    const bool wasPinned = isPinned();
    DocumentMarks::of().togglePin(m_document);
    const AppLocalizations& l10n = AppLocalizations::of();
    SnackbarService::showInfo(context, wasPinned ? l10n.documentUnpinned() : l10n.documentPinned());
}

void ReaderDocumentActions::toggleBookmark() {
    DocumentMarks::of().toggleBookmark(m_document);
}

void ReaderDocumentActions::share(const QRect& anchor, const std::optional<QString>& originalUrl) {
    if (!sl.isRegistered<ShareService>()) {
        return;
    }
    sl.get<ShareService>()->shareDocument(m_document, AppLocalizations::of(), originalUrl, anchor);
}
