#pragma once

#include "core/navigation/route_page.h"
#include "core/bloc/subscription.h"
#include "features/pinned/presentation/cubit/pinned_documents_state.h"

class CollectionPageBody;

// "/pinned", above the main screen: the pinned documents, newest pin first, with a back button.
class PinnedDocumentsPage : public RoutePage {
    Q_OBJECT
public:
    explicit PinnedDocumentsPage(QWidget* parent = nullptr);

    CollectionPageBody* body() const { return m_body; }
    void onRevealed() override;

protected:
    void retranslate() override;

private:
    void render(const PinnedDocumentsState& state);
    void confirmUnpinAll();

    CollectionPageBody* m_body;
    Subscription m_subscription;
};
