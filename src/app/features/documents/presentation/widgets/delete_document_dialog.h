#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "core/widgets/app_dialog.h"
#include "core/documents/document_entity.h"

class ButtonSpinner;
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
    bool isBusy() const { return m_busy; }

    void confirmDelete();

public Q_SLOTS:
    void reject() override;

private:
    QCoro::Task<void> run();
    void setBusy(bool busy);

    DocumentEntity m_document;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
    ButtonSpinner* m_spinner = nullptr;
    bool m_busy = false;
};
