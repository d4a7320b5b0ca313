#pragma once

#include <QDialog>

#include "core/services/share_dialog.h"

class QHBoxLayout;
class QPushButton;

// One share dialog window: the subject, the text, the file's name and the actions.
class ShareDialogWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "shareDialog";

    ShareDialogWindow(const ShareRequest& request, const ShareDialogTexts& texts,
                      ShareDialog::UrlOpener openUrl, QWidget* parent = nullptr);

    // Places the window centred under `anchor` (global coordinates), kept on its screen.
    void placeNear(const QRect& anchor);

private:
    QPushButton* addAction(const QString& label, const QString& objectName);
    void copyToClipboard(const QString& text);
    void openAndClose(const QUrl& url);

    ShareRequest m_request;
    ShareDialog::UrlOpener m_openUrl;
    QHBoxLayout* m_actions = nullptr;
};
