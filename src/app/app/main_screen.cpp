#include "app/main_screen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QShortcut>

#include <functional>
#include <QVBoxLayout>

#include "app/app_router.h"
#include "core/navigation/navigator.h"
#include "app/widgets/bottom_nav_bar.h"
#include "core/widgets/page_view.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/window_service.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/snackbar_service.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kTabCount = 4;
constexpr int kTabAnimationMs = 300;

// What the shell plugs into the main screen, kept in the registry.
struct MainScreenSetup {
    MainScreen::TabBuilder tabBuilders[kTabCount];
    MainScreen::ExitHandler exitHandler = [](int code) { QCoreApplication::exit(code); };
    MainScreenCubit::Clock clock = &QDateTime::currentDateTime;
};

MainScreenSetup& setup() { return sl.ensure<MainScreenSetup>(); }

QString tabLabel(int index) {
    const AppLocalizations& l10n = AppLocalizations::of();
    switch (index) {
    case 0: return l10n.bottomNavDocs();
    case 1: return l10n.bottomNavRecent();
    case 2: return l10n.bottomNavBookmarks();
    default: return l10n.settingsTitle();
    }
}

// A tab whose screen has not been registered shows its title alone.
class EmptyTabPage : public RoutePage {
public:
    explicit EmptyTabPage(int index) : m_index(index) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_bar = new AppBar(this);
        layout->addWidget(m_bar);
        layout->addStretch();
    }

protected:
    void retranslate() override { m_bar->setTitle(tabLabel(m_index)); }

private:
    int m_index;
    AppBar* m_bar;
};

}  // namespace

void MainScreen::setTabBuilder(int index, TabBuilder builder) {
    if (index >= 0 && index < kTabCount) {
        setup().tabBuilders[index] = std::move(builder);
    }
}

void MainScreen::setExitHandler(ExitHandler handler) { setup().exitHandler = std::move(handler); }

void MainScreen::setClock(MainScreenCubit::Clock clock) { setup().clock = std::move(clock); }

MainScreen::MainScreen(int initialTab, QWidget* parent)
    : RoutePage(parent), m_cubit(std::make_unique<MainScreenCubit>(initialTab, setup().clock)),
      m_shellTab(initialTab) {
    setObjectName(QStringLiteral("mainScreen"));
    if (sl.isRegistered<WindowService>()) {
        // Not awaited: the window is already set up by start-up; this only makes sure.
        sl.get<WindowService>()->initialize();
    }

    m_pages = new PageView(this);
    m_bar = new BottomNavBar(this);
    const MaterialIcon icons[kTabCount] = {MaterialIcon::folder, MaterialIcon::schedule,
                                           MaterialIcon::bookmark, MaterialIcon::settings};
    for (int i = 0; i < kTabCount; ++i) {
        auto* navigator = new Navigator();
        navigator->setObjectName(QStringLiteral("tabNavigator%1").arg(i));
        QWidget* first = setup().tabBuilders[i] ? setup().tabBuilders[i]() : new EmptyTabPage(i);
        first->setProperty("routePath", AppRouter::tabPath(i));
        navigator->push(first);
        m_tabs.append(navigator);
        m_pages->addPage(navigator);
        m_bar->addItem(icons[i], tabLabel(i));
    }
    m_pages->jumpTo(initialTab);
    m_bar->setCurrentIndex(initialTab);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_bar);

    connect(m_bar, &BottomNavBar::itemTapped, this, &MainScreen::onItemTapped);
    connect(m_pages, &PageView::pageSwiped, this, &MainScreen::onPageSwiped);
    // Desktop tab switching: Ctrl+1..4 and Ctrl+Tab / Ctrl+Shift+Tab; not under an open sheet or
    // dialog, which would stay open over another tab.
    const auto addTabShortcut = [this](const QKeySequence& keys, std::function<int()> target) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, target = std::move(target)] {
            if (!AppRouter::router().hasOpenOverlay()) {
                onItemTapped(target());
            }
        });
    };
    for (int i = 0; i < kTabCount; ++i) {
        addTabShortcut(QKeySequence(Qt::CTRL | (Qt::Key_1 + i)), [i] { return i; });
    }
    addTabShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { return (m_shellTab + 1) % kTabCount; });
    addTabShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                   [this] { return (m_shellTab + kTabCount - 1) % kTabCount; });
    m_subscription = m_cubit->listen(
        [this](const MainScreenState& state) { m_bar->setCurrentIndex(state.currentIndex); });
}

MainScreen::~MainScreen() { m_cubit->close(); }

void MainScreen::setShellTab(int index) {
    if (index == m_shellTab) {
        return;
    }
    m_shellTab = index;
    Q_EMIT tabChanged(index);
}

void MainScreen::onItemTapped(int index) {
    if (index < 0 || index >= kTabCount) {
        return;
    }
    if (index == m_shellTab) {
        m_tabs.at(index)->popToFirst();
    }
    setShellTab(index);
    m_cubit->setCurrentIndex(index);
    if (m_pages->isLaidOut()) {
        m_pages->animateTo(index, kTabAnimationMs, QEasingCurve::InOutCubic);
    } else {
        m_pages->jumpTo(index);
    }
}

void MainScreen::onPageSwiped(int index) {
    setShellTab(index);
    m_cubit->setCurrentIndex(index);
}

void MainScreen::switchToTab(int index) {
    setShellTab(index);
    m_cubit->setCurrentIndex(index);
    m_pages->jumpTo(index);
}

bool MainScreen::handleBack() {
    Navigator* tab = m_tabs.value(m_shellTab);
    // The tab's screen may use the back action itself (closing its search, for example).
    if (auto* page = qobject_cast<RoutePage*>(tab != nullptr ? tab->top() : nullptr); page && page->handleBack()) {
        return true;
    }
    if (tab != nullptr && tab->canPop()) {
        tab->pop();
        return true;
    }
    if (m_shellTab != 0) {
        onItemTapped(0);
        return true;
    }
    if (m_cubit->onBackPressed()) {
        setup().exitHandler(0);
    } else {
        SnackbarService::showInfo(this, AppLocalizations::of().swipeBackAgainToExit());
    }
    return true;
}

void MainScreen::retranslate() {
    for (int i = 0; i < kTabCount; ++i) {
        m_bar->setLabel(i, tabLabel(i));
    }
}
