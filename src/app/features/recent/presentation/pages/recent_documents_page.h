#pragma once

#include "core/navigation/route_page.h"
#include "core/bloc/subscription.h"
#include "features/recent/presentation/cubit/recent_documents_state.h"

class CollectionPageBody;

// The second tab: the documents opened last, newest first, pinned ones on top.
class RecentDocumentsPage : public RoutePage {
    Q_OBJECT
public:
    explicit RecentDocumentsPage(QWidget* parent = nullptr);

    CollectionPageBody* body() const { return m_body; }

protected:
    void retranslate() override;

private:
    void render(const RecentDocumentsState& state);
    void confirmClear();

    CollectionPageBody* m_body;
    Subscription m_subscription;
};
