#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QWidget;

namespace platform {

// An embedded web page: its widget, navigation and the page-load notifications. Every navigation
// is allowed. UI thread.
class WebView : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~WebView() override = default;

    // The widget that shows the page; the caller puts it in a layout and owns it from then on.
    virtual QWidget* widget() = 0;
    virtual void setJavaScriptEnabled(bool enabled) = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void reload() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual QUrl url() const = 0;

Q_SIGNALS:
    // A page of the main frame starts loading.
    void pageStarted(const QUrl& url);
    void pageFinished(const QUrl& url);
    // The page could not be loaded (no network, a refused connection, ...).
    void loadError(const QString& description);
};

// Makes web views; the host registers one in the platform registry.
class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    // A new view whose widget has `parent`.
    virtual std::unique_ptr<WebView> create(QWidget* parent) = 0;
};

}  // namespace platform
