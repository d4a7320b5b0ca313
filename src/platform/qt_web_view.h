#pragma once

#include "platform/web_view.h"

class QWebEngineView;

namespace platform {

// The web view over Qt WebEngine (Chromium).
class QtWebView : public WebView {
    Q_OBJECT
public:
    explicit QtWebView(QWidget* parent);
    ~QtWebView() override;

    // Before the QApplication exists: the settings Qt WebEngine needs to start inside a widgets
    // program. Chromium refuses to run its sandbox as root, so only then it is switched off.
    static void prepareProcess();

    QWidget* widget() override;
    void setJavaScriptEnabled(bool enabled) override;
    void load(const QUrl& url) override;
    void reload() override;
    bool canGoBack() const override;
    void goBack() override;
    QUrl url() const override;

private:
    QWebEngineView* m_view;
};

class QtWebViewFactory : public WebViewFactory {
public:
    std::unique_ptr<WebView> create(QWidget* parent) override;
};

}  // namespace platform
