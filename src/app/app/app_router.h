#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

#include "core/navigation/navigator.h"
#include "core/navigation/router.h"

class MainScreen;

// The route table and the navigation of the window. Screens other than the four tabs are pushed
// above the main screen; the tabs live in the main screen's shell. One lives in the service
// registry, where it is also the registered `Router`.
class AppRouter : public QObject, public Router {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(const QVariant& extra)>;

    // The registry's router, registered on first use. Its first location is "/".
    static AppRouter& router();
    explicit AppRouter(QObject* parent = nullptr);

    // Routes are registered once by the app and by each feature that brings a screen.
    void registerRoute(const QString& path, Builder builder);
    bool hasRoute(const QString& path) const override;

    // The window's navigator; the router shows "/" in it when it has no screen yet.
    void attach(Navigator* root);
    Navigator* rootNavigator() const { return m_root; }

    // Replaces the whole stack with the route's screen (a tab route keeps the main screen).
    void go(const QString& path, const QVariant& extra = {}) override;
    // Shows the route's screen above the current one.
    void push(const QString& path, const QVariant& extra = {}) override;
    void pop() override;
    bool canPop() const override;
    // Whether a sheet or dialog is open over the window (it has the keyboard, not the screens).
    bool hasOpenOverlay() const;
    // The desktop back action (Escape, Alt+Left, the mouse's back button): the top screen may
    // use it; otherwise the top screen closes.
    void back() override;

    // Path of the screen on top, or of the selected tab when the main screen is on top.
    QString location() const override;
    MainScreen* mainScreen() const;

    static int tabIndexOf(const QString& path);  // -1 for a route that is not a tab
    static QString tabPath(int index);

    QWidget* topScreen() const override;
    QMetaObject::Connection onLocationChanged(
        QObject* context, std::function<void(const QString& location)> handler) override;

Q_SIGNALS:
    void locationChanged(const QString& location);

private:
    QWidget* build(const QString& path, const QVariant& extra);
    bool redirect(const QString& path);
    void showTab(int index);
    void notifyLocation();

    QHash<QString, Builder> m_routes;
    QPointer<Navigator> m_root;
};
