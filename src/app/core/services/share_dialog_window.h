#pragma once

#include <QDialog>

#include "core/services/share_dialog.h"

class QGridLayout;
class QPushButton;

// One share dialog window: a title, the subject, the text, the file's name and the actions, on
// the theme's page colour. It is never wider than the window it belongs to.
class ShareDialogWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "shareDialog";
    static constexpr int kMaxWidth = 520;
    static constexpr int kParentMargin = 24;  // least room left on each side of the parent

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
    QGridLayout* m_actions = nullptr;
};
