#pragma once

#include <memory>

#include "core/bloc/subscription.h"
#include "core/navigation/route_page.h"
#include "features/support/presentation/bloc/support_form_state.h"

class AppBar;
class QLabel;
class QPushButton;
class QStackedLayout;
class SupportFormBloc;
class SupportWebViewBody;

// Routes /support/report-issue and /support/feedback: the hosted form in a web view, covered
// while pages load or when loading failed. Back steps back inside the form first; the screen
// closes with a thank-you message once the form service confirms the form was sent.
class SupportFormPage : public RoutePage {
    Q_OBJECT
public:
    explicit SupportFormPage(SupportFormType formType, QWidget* parent = nullptr);
    ~SupportFormPage() override;

    SupportFormBloc& bloc() const { return *m_bloc; }
    bool handleBack() override;

protected:
    void retranslate() override;

private:
    void render(const SupportFormState& state);
    void onStatusChanged(const SupportFormState& state);
    void backFromBar();
    void retry();

    std::shared_ptr<SupportFormBloc> m_bloc;
    Subscription m_subscription;
    SupportFormStatus m_lastStatus = SupportFormStatus::initial;
    AppBar* m_bar = nullptr;
    QWidget* m_body = nullptr;
    QStackedLayout* m_layers = nullptr;
    SupportWebViewBody* m_webView = nullptr;
    QWidget* m_loadingCover = nullptr;
    QWidget* m_errorCover = nullptr;
    QLabel* m_errorText = nullptr;
    QPushButton* m_retry = nullptr;
};
