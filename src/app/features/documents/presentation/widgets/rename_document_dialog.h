#pragma once

#include <QWidget>

#include "core/documents/document_entity.h"
#include "features/documents/presentation/widgets/document_name_dialog.h"

// Renames the document's file after checking the new name.
class RenameDocumentDialog : public DocumentNameDialog {
    Q_OBJECT
public:
    // Opens the dialog over `context`'s window and returns at once; the dialog updates the
    // app-wide lists and shows its own messages.
    static void show(QWidget* context, const DocumentEntity& document);

    RenameDocumentDialog(QWidget* context, const DocumentEntity& document);
};
