#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "features/support/presentation/bloc/support_form_state.h"
#include "platform/web_view.h"

// The web view of the form on screen, shared by the back and retry actions: the latest form web
// view that started, while it exists. Held in the service registry.
struct SupportWebViewSlot {
    QPointer<platform::WebView> controller;
};

// The form's web view: scripts on, every navigation allowed, page start, finish and load errors
// passed on as events; loads `url` and takes the process-wide slot. Without a web view on this
// platform it reports a load error at once.
class SupportWebViewBody : public QWidget {
    Q_OBJECT
public:
    SupportWebViewBody(const QString& url, std::function<void(const SupportFormEvent&)> send,
                       QWidget* parent = nullptr);
    ~SupportWebViewBody() override;

    platform::WebView* controller() const { return m_view.get(); }

    // The slot's controller, or nullptr.
    static platform::WebView* currentController();

private:
    std::unique_ptr<platform::WebView> m_view;
};
