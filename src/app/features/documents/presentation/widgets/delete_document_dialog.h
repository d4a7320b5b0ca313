#pragma once

#include <QWidget>

#include "core/widgets/app_dialog.h"
#include "core/documents/document_entity.h"

class QPushButton;

// Asks before deleting the document's file and its records. It cannot be closed while the
// deletion runs, and deletes itself when it ends. UI thread.
class DeleteDocumentDialog : public AppDialog {
    Q_OBJECT
public:
    // Opens the dialog over `context`'s window and returns at once; the dialog updates the
    // app-wide lists and shows its own messages.
    static void show(QWidget* context, const DocumentEntity& document);

    DeleteDocumentDialog(QWidget* context, const DocumentEntity& document);

    const DocumentEntity& document() const { return m_document; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* cancelButton() const { return m_cancel; }

    void confirmDelete();

private:
    DocumentEntity m_document;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
};
