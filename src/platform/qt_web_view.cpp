#include "platform/qt_web_view.h"

#include <QCoreApplication>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace platform {

void QtWebView::prepareProcess() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

QtWebView::QtWebView(QWidget* parent) : m_view(new QWebEngineView(parent)) {
    m_view->setObjectName(QStringLiteral("webEngineView"));
    connect(m_view->page(), &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) {
                switch (info.status()) {
                case QWebEngineLoadingInfo::LoadStartedStatus:
                    Q_EMIT pageStarted(info.url());
                    break;
                case QWebEngineLoadingInfo::LoadSucceededStatus:
                    Q_EMIT pageFinished(info.url());
                    break;
                case QWebEngineLoadingInfo::LoadFailedStatus:
                    Q_EMIT loadError(info.errorString());
                    break;
                case QWebEngineLoadingInfo::LoadStoppedStatus:
                    break;
                }
            });
}

// The view belongs to the widget tree it was put in; it goes with it.
QtWebView::~QtWebView() = default;

QWidget* QtWebView::widget() {
    return m_view;
}

void QtWebView::setJavaScriptEnabled(bool enabled) {
    m_view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

void QtWebView::load(const QUrl& url) {
    m_view->load(url);
}

void QtWebView::reload() {
    m_view->reload();
}

bool QtWebView::canGoBack() const {
    return m_view->history()->canGoBack();
}

void QtWebView::goBack() {
    m_view->back();
}

QUrl QtWebView::url() const {
    return m_view->url();
}

std::unique_ptr<WebView> QtWebViewFactory::create(QWidget* parent) {
    return std::make_unique<QtWebView>(parent);
}

}  // namespace platform
