#pragma once

#include <QPointer>
#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/theme/material_icon.h"
#include "core/widgets/app_dialog.h"
#include "core/documents/document_entity.h"

class QLabel;
class QLineEdit;
class QPushButton;

// A dialog that asks for a new file name for a document and runs one file operation with it
// (rename or save as copy). Name problems that can be seen before the operation are shown under
// the field without touching anything; while the operation runs the dialog cannot be closed.
// It deletes itself when it ends. UI thread.
class DocumentNameDialog : public AppDialog {
    Q_OBJECT
public:
    using Operation = std::function<QCoro::Task<DocumentEntity>(DocumentEntity, QString)>;
    // Tells the app-wide lists about the result; runs even when the dialog is gone by then.
    using Publisher = std::function<void(const DocumentEntity& old, const DocumentEntity& result)>;

    struct Mode {
        MaterialIcon icon = MaterialIcon::edit;
        QString title;
        QString submitLabel;
        QString initialText;
        // Copying onto the source file is a duplicate; renaming onto it changes nothing.
        bool sourceIsDuplicate = false;
        QString successMessage;
        QString fallbackError;
        Operation operation;
        Publisher publish;
    };

    DocumentNameDialog(QWidget* context, DocumentEntity document, Mode mode);

    // The document's name without its extension, or the whole name when it has none.
    static QString nameWithoutExtension(const DocumentEntity& document);
    // The text of a failed operation's coded error, or `fallback`.
    static QString errorTextFor(const QString& failure, const QString& fallback);

    const DocumentEntity& document() const { return m_document; }
    QLineEdit* field() const { return m_field; }
    QLabel* suffixLabel() const { return m_suffix; }
    QPushButton* submitButton() const { return m_submit; }
    QPushButton* cancelButton() const { return m_cancel; }
    QString errorText() const;

    // Checks the name, then runs the operation (Enter in the field or the submit button).
    void submit();

private:
    // The error text of a name that cannot work, or empty.
    QString precheck(const QString& name) const;
    void setError(const QString& text);

    DocumentEntity m_document;
    Mode m_mode;
    QLineEdit* m_field = nullptr;
    QLabel* m_suffix = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_submit = nullptr;
};
