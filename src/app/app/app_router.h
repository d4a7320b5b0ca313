#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

#include "app/navigation/navigator.h"

class MainScreen;

// The process-wide route table and the navigation of the window. Screens other than the four
// tabs are pushed above the main screen; the tabs live in the main screen's shell.
class AppRouter : public QObject {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(const QVariant& extra)>;

    // The router, created on first use. Its first location is "/".
    static AppRouter& router();

    // Routes are registered once by the app and by each feature that brings a screen.
    void registerRoute(const QString& path, Builder builder);
    bool hasRoute(const QString& path) const;

    // The window's navigator; the router shows "/" in it when it has no screen yet.
    void attach(Navigator* root);
    Navigator* rootNavigator() const { return m_root; }

    // Replaces the whole stack with the route's screen (a tab route keeps the main screen).
    void go(const QString& path, const QVariant& extra = {});
    // Shows the route's screen above the current one.
    void push(const QString& path, const QVariant& extra = {});
    void pop();
    bool canPop() const;
    // Whether a sheet or dialog is open over the window (it has the keyboard, not the screens).
    bool hasOpenOverlay() const;
    // The desktop back action (Escape, Alt+Left, the mouse's back button): the top screen may
    // use it; otherwise the top screen closes.
    void back();

    // Path of the screen on top, or of the selected tab when the main screen is on top.
    QString location() const;
    MainScreen* mainScreen() const;

    static int tabIndexOf(const QString& path);  // -1 for a route that is not a tab
    static QString tabPath(int index);

    // Tests start from a clean router.
    void resetForTests();

Q_SIGNALS:
    void locationChanged(const QString& location);

private:
    explicit AppRouter(QObject* parent = nullptr);
    QWidget* build(const QString& path, const QVariant& extra);
    bool redirect(const QString& path);
    void showTab(int index);
    void notifyLocation();

    QHash<QString, Builder> m_routes;
    QPointer<Navigator> m_root;
};
