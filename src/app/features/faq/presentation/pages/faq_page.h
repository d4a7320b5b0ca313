#pragma once

#include <memory>

#include "core/bloc/subscription.h"
#include "core/navigation/route_page.h"
#include "features/faq/presentation/bloc/faq_state.h"

class AppBar;
class FaqBloc;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QAction;

// Route /faq: the questions in the interface language, with a search field.
class FaqPage : public RoutePage {
    Q_OBJECT
public:
    explicit FaqPage(QWidget* parent = nullptr);
    ~FaqPage() override;

    QLineEdit* searchField() const { return m_search; }

protected:
    void retranslate() override;

private:
    void render(const FaqState& state);
    void showItems(const QList<FaqItem>& items);
    void load();
    void openQuestion(const FaqItem& item);

    std::shared_ptr<FaqBloc> m_bloc;
    Subscription m_subscription;
    AppBar* m_bar = nullptr;
    QLineEdit* m_search = nullptr;
    QAction* m_clearAction = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_error = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QLabel* m_errorTitle = nullptr;
    QLabel* m_errorDesc = nullptr;
    QPushButton* m_retry = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyDesc = nullptr;
    QList<FaqItem> m_shownItems;
};
