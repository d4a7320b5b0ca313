#include "features/documents/presentation/document_page_requests.h"

#include "features/documents/presentation/document_opener.h"
#include "features/documents/presentation/widgets/delete_document_dialog.h"
#include "features/documents/presentation/widgets/document_options_bottom_sheet.h"
#include "features/documents/presentation/widgets/rename_document_dialog.h"

void DocumentPageRequests::open(const DocumentEntity& document, const QString& source) {
    DocumentOpener::open(document, source);
}

void DocumentPageRequests::showOptions(QWidget* context, const DocumentEntity& document,
                                       const QRect& anchor) {
    DocumentOptionsBottomSheet::show(context, document, anchor);
}

void DocumentPageRequests::rename(QWidget* context, const DocumentEntity& document) {
    RenameDocumentDialog::show(context, document);
}

void DocumentPageRequests::confirmDelete(QWidget* context, const DocumentEntity& document) {
    DeleteDocumentDialog::show(context, document);
}
