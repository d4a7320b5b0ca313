#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "core/bloc/subscription.h"
#include "core/theme/material_icon.h"
#include "core/documents/document_entity.h"
#include "core/documents/view_mode.h"

class AppBar;
class DocumentCollectionView;
class FloatingActionButton;
class IconView;
class PrimaryButton;
class PullToRefresh;
class QLabel;
class QStackedWidget;
class QToolButton;

// What the recent, bookmark and pinned pages have in common: an app bar with one clear-all
// action, the loading, error and empty states, the document list or grid with its pin and
// bookmark marks, and the floating list/grid button. Requests on a document are handled here
// (open, options, rename, delete); what belongs to one collection reaches the page as signals.
// Pulling the list down at its top, or F5, asks for a reload. UI thread only.
class CollectionPageBody : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, error, empty, documents };

    struct Setup {
        QString source;  // the list's name in the usage event of an opening: "recent", ...
        QString listKeyPrefix;
        QString gridKeyPrefix;
        MaterialIcon emptyIcon = MaterialIcon::folderOpen;
        bool withBack = false;
    };
    // Texts of one page in the current language; the shared ones are read here.
    struct Texts {
        QString title;
        QString clearAllToolTip;
        QString emptyText;
    };
    struct Content {
        bool isLoading = false;
        std::optional<QString> errorText;  // shown only when there are no documents
        QList<DocumentEntity> documents;   // in stored order; pinned ones are moved first
        ViewMode viewMode = ViewMode::list;
    };

    explicit CollectionPageBody(Setup setup, QWidget* parent = nullptr);
    ~CollectionPageBody() override;

    void setTexts(const Texts& texts);
    void setContent(const Content& content);
    // Asks before a clear-all: a danger dialog with "Cancel" and `confirmLabel`; `onConfirm` runs
    // after the dialog closed with the confirmation, unless this body is gone by then.
    void confirm(const QString& title, const QString& message, const QString& confirmLabel,
                 std::function<void()> onConfirm);

    Shown shown() const { return m_shown; }
    AppBar* appBar() const { return m_bar; }
    DocumentCollectionView* collectionView() const { return m_view; }
    QToolButton* clearAllButton() const { return m_clearAll; }
    FloatingActionButton* viewModeButton() const { return m_viewButton; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QLabel* emptyLabel() const { return m_emptyLabel; }
    PrimaryButton* retryButton() const { return m_retry; }
    PullToRefresh* pullToRefresh() const { return m_pull; }

Q_SIGNALS:
    void clearAllRequested();
    void retryRequested();
    void viewModeToggleRequested();
    // The collections load synchronously: the reload is over when the signal returns.
    void refreshRequested();
    void backRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildLoading();
    QWidget* buildError();
    QWidget* buildEmpty(MaterialIcon icon);
    void connectDocumentRequests();
    void refreshMarks();
    void refreshViewButton();
    void applyTheme();
    void placeFab();

    Setup m_setup;
    Shown m_shown = Shown::empty;
    ViewMode m_viewMode = ViewMode::list;
    QList<DocumentEntity> m_documents;
    bool m_documentsSet = false;
    bool m_loading = false;
    // The marks given to the view last; none before the first.
    std::optional<QSet<QString>> m_pinnedKeys;
    std::optional<QSet<QString>> m_bookmarkedIds;
    AppBar* m_bar;
    QToolButton* m_clearAll;
    QStackedWidget* m_stack;
    DocumentCollectionView* m_view;
    PullToRefresh* m_pull;
    IconView* m_errorIcon = nullptr;
    QLabel* m_errorLabel = nullptr;
    PrimaryButton* m_retry = nullptr;
    IconView* m_emptyIcon = nullptr;
    QLabel* m_emptyLabel = nullptr;
    FloatingActionButton* m_viewButton;
    Subscription m_marksWatch;
};
