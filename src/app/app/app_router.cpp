#include "app/app_router.h"

#include <QDebug>

#include "app/main_screen.h"
#include "core/dependency_injection/service_registry.h"
#include "core/navigation/navigator.h"
#include "core/navigation/route_page.h"
#include "core/widgets/app_dialog.h"
#include "core/widgets/bottom_sheet.h"

namespace {

const char* const kTabPaths[] = {"/home", "/recent", "/bookmarks", "/settings"};

// Routes kept in the table for links from outside; on the desktop they always lead home.
bool isRedirectedHome(const QString& path) {
    return path == QLatin1String("/default-reader");
}

// The sheet or dialog drawn over the window on top of the others, if any.
QWidget* openOverlay(QWidget* window) {
    if (window == nullptr) {
        return nullptr;
    }
    const auto children = window->findChildren<QWidget*>();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QWidget* child = *it;
        if (child->isVisible() &&
            (qobject_cast<AppDialog*>(child) != nullptr || qobject_cast<BottomSheet*>(child) != nullptr)) {
            return child;
        }
    }
    return nullptr;
}

// Sheets and dialogs drawn over the window take the back action before any screen.
bool closeOverlay(QWidget* window) {
    QWidget* overlay = openOverlay(window);
    if (overlay == nullptr) {
        return false;
    }
    if (auto* dialog = qobject_cast<AppDialog*>(overlay)) {
        dialog->reject();
    } else {
        overlay->close();
    }
    return true;
}

}  // namespace

AppRouter::AppRouter(QObject* parent) : QObject(parent) {}

AppRouter& AppRouter::router() {
    if (!sl.isRegistered<Router>()) {
        sl.registerLazySingleton<Router>([] { return std::shared_ptr<Router>(sl.get<AppRouter>()); });
    }
    return sl.ensure<AppRouter>();
}

void AppRouter::registerRoute(const QString& path, Builder builder) {
    m_routes.insert(path, std::move(builder));
}

bool AppRouter::hasRoute(const QString& path) const {
    return m_routes.contains(path) || tabIndexOf(path) >= 0 || isRedirectedHome(path);
}

void AppRouter::attach(Navigator* root) {
    m_root = root;
    if (m_root != nullptr && m_root->depth() == 0) {
        go(QStringLiteral("/"));
    }
}

int AppRouter::tabIndexOf(const QString& path) {
    for (int i = 0; i < 4; ++i) {
        if (path == QLatin1String(kTabPaths[i])) {
            return i;
        }
    }
    return -1;
}

QString AppRouter::tabPath(int index) {
    return index >= 0 && index < 4 ? QString::fromLatin1(kTabPaths[index]) : QString();
}

QWidget* AppRouter::build(const QString& path, const QVariant& extra) {
    const auto it = m_routes.constFind(path);
    if (it == m_routes.constEnd()) {
        qWarning().noquote() << "No screen for route" << path;
        return nullptr;
    }
    QWidget* page = (*it)(extra);
    if (page != nullptr) {
        page->setProperty("routePath", path);
    }
    return page;
}

bool AppRouter::redirect(const QString& path) {
    if (isRedirectedHome(path)) {
        showTab(0);
        return true;
    }
    const int tab = tabIndexOf(path);
    if (tab >= 0) {
        showTab(tab);
        return true;
    }
    return false;
}

void AppRouter::showTab(int index) {
    if (m_root == nullptr) {
        return;
    }
    if (auto* existing = qobject_cast<MainScreen*>(m_root->first())) {
        m_root->popToFirst();
        existing->switchToTab(index);
    } else {
        auto* shell = new MainScreen(index);
        shell->setProperty("routePath", tabPath(index));
        connect(shell, &MainScreen::tabChanged, this, &AppRouter::notifyLocation);
        m_root->replaceAll(shell);
    }
    notifyLocation();
}

void AppRouter::go(const QString& path, const QVariant& extra) {
    if (m_root == nullptr || redirect(path)) {
        return;
    }
    if (QWidget* page = build(path, extra)) {
        m_root->replaceAll(page);
        notifyLocation();
    }
}

void AppRouter::push(const QString& path, const QVariant& extra) {
    if (m_root == nullptr || redirect(path)) {
        return;
    }
    if (QWidget* page = build(path, extra)) {
        m_root->push(page);
        notifyLocation();
    }
}

void AppRouter::pop() {
    if (m_root != nullptr && m_root->canPop()) {
        m_root->pop();
        notifyLocation();
    }
}

bool AppRouter::canPop() const { return m_root != nullptr && m_root->canPop(); }

bool AppRouter::hasOpenOverlay() const {
    return m_root != nullptr && openOverlay(m_root->window()) != nullptr;
}

void AppRouter::back() {
    if (m_root == nullptr || closeOverlay(m_root->window())) {
        return;
    }
    auto* page = qobject_cast<RoutePage*>(m_root->top());
    if (page != nullptr && page->handleBack()) {
        return;
    }
    pop();
}

QString AppRouter::location() const {
    if (m_root == nullptr || m_root->top() == nullptr) {
        return {};
    }
    if (auto* shell = qobject_cast<MainScreen*>(m_root->top())) {
        return tabPath(shell->currentTab());
    }
    return m_root->top()->property("routePath").toString();
}

MainScreen* AppRouter::mainScreen() const {
    return m_root != nullptr ? qobject_cast<MainScreen*>(m_root->first()) : nullptr;
}

void AppRouter::notifyLocation() { Q_EMIT locationChanged(location()); }

QMetaObject::Connection AppRouter::onLocationChanged(
    QObject* context, std::function<void(const QString& location)> handler) {
    return connect(this, &AppRouter::locationChanged, context, std::move(handler));
}

QWidget* AppRouter::topScreen() const { return m_root != nullptr ? m_root->top() : nullptr; }
