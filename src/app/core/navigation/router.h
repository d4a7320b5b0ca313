#pragma once

#include <QMetaObject>
#include <QString>
#include <QVariant>

#include <functional>

class QObject;
class QWidget;

// The window's navigation as screens see it. The shell implements it and registers it in the
// service registry; features reach it through Router::of() and never the shell itself. UI thread.
class Router {
public:
    virtual ~Router() = default;

    // The registered router.
    static Router& of();

    // Replaces the whole stack with the route's screen (a tab route keeps the main screen).
    virtual void go(const QString& path, const QVariant& extra = {}) = 0;
    // Shows the route's screen above the current one.
    virtual void push(const QString& path, const QVariant& extra = {}) = 0;
    virtual void pop() = 0;
    virtual bool canPop() const = 0;
    // The desktop back action (Escape, Alt+Left, the mouse's back button): an open sheet or
    // dialog takes it first, then the top screen may use it; otherwise the top screen closes.
    virtual void back() = 0;
    virtual bool hasRoute(const QString& path) const = 0;
    // Path of the screen on top, or of the selected tab when the main screen is on top.
    virtual QString location() const = 0;
    // The screen on top of the window's stack; null before the window has one.
    virtual QWidget* topScreen() const = 0;
    // Calls `handler` with the new location after each move, while `context` lives.
    virtual QMetaObject::Connection onLocationChanged(
        QObject* context, std::function<void(const QString& location)> handler) = 0;
};
