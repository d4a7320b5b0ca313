#pragma once

#include <QString>

#include "core/widgets/app_dialog.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the web address of a document and opens it in the reader (route "/reader" with the
// address as text). The address is checked first: a scheme-less "example.com/a.pdf" is read as
// https, only http and https addresses with a host pass, and the address must look like a PDF,
// Word or spreadsheet link.
class OpenUrlDialog : public AppDialog {
    Q_OBJECT
public:
    // What a submitted text leads to: the address to open, or the message to show.
    struct Check {
        QString address;
        QString error;  // empty when `address` may be opened
    };
    static Check check(const QString& text);

    // Shows the dialog over `context`'s window and returns at once; it deletes itself when closed.
    static OpenUrlDialog* present(QWidget* context);

    explicit OpenUrlDialog(QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    // The message under the field; empty when none is shown.
    QString errorText() const;

    // The "Open" button and the field's Enter key.
    void submit();
    // Replaces the field's text with the clipboard's, trimmed, unless that is empty.
    void paste();

private:
    void setError(const QString& error);
    void updateClearAction();
    void applyTheme();

    QLineEdit* m_field;
    QLabel* m_error;
    QAction* m_globe;
    QAction* m_clear;
    QAction* m_paste;
    QPushButton* m_open;
};
