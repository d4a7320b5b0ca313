#pragma once

#include <QString>

#include <memory>

// Crash reporting to Firebase Crashlytics. One shared instance from the service registry; UI
// thread. initialize() installs the error hooks, after which exceptions escaping event handlers
// and asynchronous work are reported and the program goes on. Nothing here ever throws.
class CrashlyticsService {
public:
    CrashlyticsService();
    virtual ~CrashlyticsService();

    // Start-up, before AnalyticsService::initialize(): default app, collection on, hooks.
    void initialize();

    // An uncaught error, reported as fatal. An empty stack is replaced by the current one.
    virtual void recordError(const QString& error, const QString& stack = QString());
    // An error the toolkit caught while handling or painting: shown on the console, then
    // reported (not fatal).
    virtual void recordUiError(const QString& details);

private:
    // The installed hooks hold a weak reference, so they fall back to the console once this
    // instance is gone instead of calling into a destroyed object.
    std::shared_ptr<int> m_alive;
};
