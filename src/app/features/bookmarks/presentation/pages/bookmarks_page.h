#pragma once

#include "core/navigation/route_page.h"
#include "core/bloc/subscription.h"
#include "features/bookmarks/presentation/cubit/bookmarks_state.h"

class CollectionPageBody;

// The third tab: the bookmarked documents, newest first, pinned ones on top. The list is read
// again each time the page comes into view or its tab is selected, so bookmarks set elsewhere
// show at once.
class BookmarksPage : public RoutePage {
    Q_OBJECT
public:
    explicit BookmarksPage(QWidget* parent = nullptr);

    CollectionPageBody* body() const { return m_body; }
    void onRevealed() override;

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void render(const BookmarksState& state);
    void confirmRemoveAll();
    // Coalesces the reloads of one return to the page (shown and revealed at once).
    void scheduleReload();

    CollectionPageBody* m_body;
    Subscription m_subscription;
    bool m_reloadPending = false;
};
