#pragma once

#include "core/bloc/subscription.h"
#include "core/widgets/app_dialog.h"

class PdfReaderCubit;
class QLabel;
class QLineEdit;

// Asks for a page number and sends the reader there; shows the reader's navigation message.
class GoToPageDialog : public AppDialog {
    Q_OBJECT
public:
    GoToPageDialog(PdfReaderCubit& cubit, QWidget* parent);

    // Clears the reader's last navigation message and opens the dialog over `context`'s window.
    static GoToPageDialog* showFor(PdfReaderCubit& cubit, QWidget* context);

    QLineEdit* field() const { return m_field; }
    QString errorText() const;
    void submit();

private:
    void render();

    PdfReaderCubit& m_cubit;
    Subscription m_subscription;
    QLineEdit* m_field = nullptr;
    QLabel* m_error = nullptr;
};
