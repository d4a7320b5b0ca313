#include "features/support/presentation/widgets/support_web_view_body.h"

#include <QTimer>
#include <QVBoxLayout>

#include "core/dependency_injection/service_registry.h"
#include "platform/platform_registry.h"

namespace {

std::shared_ptr<SupportWebViewSlot> slot() {
    if (!sl.isRegistered<SupportWebViewSlot>()) {
        sl.registerLazySingleton<SupportWebViewSlot>([] { return std::make_shared<SupportWebViewSlot>(); });
    }
    return sl.get<SupportWebViewSlot>();
}

}  // namespace

SupportWebViewBody::SupportWebViewBody(const QString& url,
                                       std::function<void(const SupportFormEvent&)> send,
                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("supportWebViewBody"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto factory = platform::PlatformRegistry::instance().get<platform::WebViewFactory>();
    if (!factory) {
        // Reported after the screen is built, like a load that failed.
        QTimer::singleShot(0, this, [send] {
            send(FormPageErrorEvent{QStringLiteral("No web view on this platform")});
        });
        return;
    }
    m_view = factory->create(this);
    layout->addWidget(m_view->widget());
    m_view->setJavaScriptEnabled(true);
    connect(m_view.get(), &platform::WebView::pageStarted, this,
            [send](const QUrl& address) { send(FormPageStartedEvent{address.toString()}); });
    connect(m_view.get(), &platform::WebView::pageFinished, this,
            [send](const QUrl& address) { send(FormPageFinishedEvent{address.toString()}); });
    connect(m_view.get(), &platform::WebView::loadError, this,
            [send](const QString& description) { send(FormPageErrorEvent{description}); });
    m_view->load(QUrl(url));
    slot()->controller = m_view.get();
}

SupportWebViewBody::~SupportWebViewBody() {
    // The widget goes with this body's children; the controller object goes first.
    if (m_view) {
        m_view->disconnect(this);
    }
}

platform::WebView* SupportWebViewBody::currentController() {
    return sl.isRegistered<SupportWebViewSlot>() ? sl.get<SupportWebViewSlot>()->controller.data()
                                                 : nullptr;
}
