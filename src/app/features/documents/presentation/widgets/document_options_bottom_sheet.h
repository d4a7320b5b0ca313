#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

#include "core/bloc/subscription.h"
#include "core/documents/document_entity.h"

class BottomSheet;
class IconButton;
class IconView;
class QLabel;
class QLayout;
class QuickActionButton;
class SheetActionRow;

// The actions on one document (share, rename, file information, pin, bookmark, save as copy,
// delete) as a modal bottom sheet at most 480 wide. The pin and bookmark toggles keep the sheet
// open and follow the app-wide collections; every other action closes the sheet first and runs
// once it is down. UI thread.
class DocumentOptionsBottomSheet : public QWidget {
    Q_OBJECT
public:
    // Opens the sheet over `context`'s window; `anchor` (global coordinates) anchors sharing.
    static BottomSheet* show(QWidget* context, const DocumentEntity& document,
                             const QRect& anchor = {});

    explicit DocumentOptionsBottomSheet(const DocumentEntity& document, QWidget* parent = nullptr);
    const DocumentEntity& document() const { return m_document; }
    void setShareAnchor(const QRect& anchor) { m_anchor = anchor; }

    void togglePin();
    void toggleBookmark();
    void share();
    void rename();
    void showFileInfo();
    void saveAsCopy();
    void deleteDocument();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The type icon, name, date and size, pin and bookmark.
    QLayout* buildHeader();
    // Share, rename and file information.
    QLayout* buildQuickActions();
    void connectActions();
    void retranslate();
    void refreshToggles();
    void restyle();
    // Closes the sheet, then runs `action` with the window the sheet was over.
    void closeThen(std::function<void(QWidget* window)> action);

    DocumentEntity m_document;
    QRect m_anchor;
    IconView* m_typeIcon = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_details = nullptr;
    IconButton* m_pin = nullptr;
    IconButton* m_bookmark = nullptr;
    QuickActionButton* m_share = nullptr;
    QuickActionButton* m_rename = nullptr;
    QuickActionButton* m_fileInfo = nullptr;
    SheetActionRow* m_saveAsCopy = nullptr;
    SheetActionRow* m_delete = nullptr;
    Subscription m_marksWatch;
    bool m_closing = false;
};
