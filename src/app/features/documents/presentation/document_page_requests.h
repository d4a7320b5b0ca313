#pragma once

#include "core/document_views/document_requests.h"

// The documents feature's answers to a document's requests: the opener, the options sheet and the
// rename and delete dialogs.
class DocumentPageRequests : public DocumentRequests {
public:
    void open(const DocumentEntity& document, const QString& source) override;
    void showOptions(QWidget* context, const DocumentEntity& document,
                     const QRect& anchor) override;
    void rename(QWidget* context, const DocumentEntity& document) override;
    void confirmDelete(QWidget* context, const DocumentEntity& document) override;
};
