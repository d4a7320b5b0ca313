#pragma once

#include <QWidget>

#include <optional>

#include "core/bloc/subscription.h"
#include "core/documents/document_entity.h"

class QLabel;
class QToolButton;

// The PDF reader's app-bar actions: match counter and match navigation while searching;
// otherwise search, bookmark and a menu with listen, pin and share.
class PdfReaderAppBarActions : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        DocumentEntity document;
        bool isSearching = false;
        int currentMatchIndex = 0;
        int totalMatches = 0;
        QString searchText;
        bool isWebUrl = false;
        bool hasLoadError = false;
        std::optional<QString> resolutionError;
        bool isResolving = false;
    };

    explicit PdfReaderAppBarActions(QWidget* parent = nullptr);

    void setInputs(const Inputs& inputs);
    // Rebuilds the texts and icons (language or theme change).
    void render();

    QToolButton* button(const QString& objectName) const;
    QString matchCounterText() const;
    // The menu's choices, as the menu would run them.
    void choosePin();
    void chooseShare();

Q_SIGNALS:
    void searchRequested();
    void previousMatchRequested();
    void nextMatchRequested();
    void closeSearchRequested();
    void listenRequested();

private:
    QToolButton* addButton(const char* objectName);
    bool isBookmarked() const;
    bool isPinned() const;
    void toggleBookmark();
    void showMenu();

    Inputs m_inputs;
    Subscription m_bookmarks;
    Subscription m_pinned;
    QLabel* m_counter = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_close = nullptr;
    QToolButton* m_search = nullptr;
    QToolButton* m_bookmark = nullptr;
    QToolButton* m_menu = nullptr;
};
