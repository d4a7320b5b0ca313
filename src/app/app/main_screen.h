#pragma once

#include <QList>

#include <functional>
#include <memory>

#include "app/cubit/main_screen_cubit.h"
#include "core/navigation/route_page.h"
#include "core/bloc/subscription.h"

class BottomNavBar;
class Navigator;
class PageView;

// The four tabs (documents, recent, bookmarks, settings) as swipeable pages over a bottom bar.
// Each tab has its own stack of screens.
class MainScreen : public RoutePage {
    Q_OBJECT
public:
    using TabBuilder = std::function<QWidget*()>;
    using ExitHandler = std::function<void(int code)>;

    explicit MainScreen(int initialTab, QWidget* parent = nullptr);
    ~MainScreen() override;

    // Screens of the tabs, registered by the features that bring them.
    static void setTabBuilder(int index, TabBuilder builder);
    // How the double back action ends the program; tests replace it.
    static void setExitHandler(ExitHandler handler);
    static void setClock(MainScreenCubit::Clock clock);

    int currentTab() const { return m_shellTab; }
    Navigator* tabNavigator(int index) const { return m_tabs.value(index); }
    BottomNavBar* bottomBar() const { return m_bar; }
    PageView* pages() const { return m_pages; }
    const MainScreenCubit& cubit() const { return *m_cubit; }

    // A tap on bottom bar item `index`.
    void onItemTapped(int index);
    // The router selected a tab route.
    void switchToTab(int index);
    bool handleBack() override;

Q_SIGNALS:
    void tabChanged(int index);

protected:
    void retranslate() override;

private:
    void onPageSwiped(int index);
    void setShellTab(int index);

    std::unique_ptr<MainScreenCubit> m_cubit;
    Subscription m_subscription;
    QList<Navigator*> m_tabs;
    PageView* m_pages = nullptr;
    BottomNavBar* m_bar = nullptr;
    int m_shellTab = 0;
};
