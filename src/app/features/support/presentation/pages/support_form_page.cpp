#include "features/support/presentation/pages/support_form_page.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/dependency_injection/service_registry.h"
#include "core/navigation/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/snackbar_service.h"
#include "features/support/presentation/bloc/support_form_bloc.h"
#include "features/support/presentation/widgets/support_web_view_body.h"
#include "l10n/app_localizations.h"

namespace {

// The "cloud off" glyph of the icon font: the form's network is unreachable.
constexpr auto kNetworkOffIcon = static_cast<MaterialIcon>(0xe2c1);

QWidget* cover(QWidget* parent, const char* objectName) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setProperty("role", QStringLiteral("page"));
    return widget;
}

}  // namespace

SupportFormPage::SupportFormPage(SupportFormType formType, QWidget* parent)
    : RoutePage(parent), m_bloc(sl.get<SupportFormBloc>()) {
    setObjectName(QStringLiteral("supportFormPage"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new AppBar(this);
    m_bar->setBackVisible(true);
    QFont titleFont = m_bar->titleLabel()->font();
    titleFont.setBold(true);
    m_bar->titleLabel()->setFont(titleFont);
    connect(m_bar, &AppBar::backRequested, this, &SupportFormPage::backFromBar);
    layout->addWidget(m_bar);

    // The web view at the bottom, the loading cover over it, the error cover over both.
    m_body = new QWidget(this);
    m_layers = new QStackedLayout(m_body);
    m_layers->setStackingMode(QStackedLayout::StackAll);
    layout->addWidget(m_body, 1);

    m_loadingCover = cover(m_body, "supportLoadingCover");
    auto* loadingLayout = new QVBoxLayout(m_loadingCover);
    loadingLayout->addWidget(new BusyIndicator(m_loadingCover), 0, Qt::AlignCenter);

    const ThemeColors& colors = AppTheme::colors();
    m_errorCover = cover(m_body, "supportErrorCover");
    auto* errorLayout = new QVBoxLayout(m_errorCover);
    errorLayout->setContentsMargins(32, 24, 32, 24);
    errorLayout->setSpacing(16);
    errorLayout->addStretch();
    auto* icon = new IconView(kNetworkOffIcon, 64, m_errorCover);
    icon->setColor(colors.error);
    errorLayout->addWidget(icon, 0, Qt::AlignHCenter);
    m_errorText = new QLabel(m_errorCover);
    m_errorText->setObjectName(QStringLiteral("supportErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    errorLayout->addWidget(m_errorText);
    m_retry = new QPushButton(m_errorCover);
    m_retry->setObjectName(QStringLiteral("supportRetryButton"));
    m_retry->setIcon(IconFont::icon(MaterialIcon::refresh, colors.onPrimary, 18));
    connect(m_retry, &QPushButton::clicked, this, &SupportFormPage::retry);
    errorLayout->addWidget(m_retry, 0, Qt::AlignHCenter);
    errorLayout->addStretch();
    m_layers->addWidget(m_loadingCover);
    m_layers->addWidget(m_errorCover);

    m_subscription = m_bloc->listen([this](const SupportFormState& state) {
        render(state);
        onStatusChanged(state);
    });
    m_bloc->add(InitializeSupportFormEvent{formType});
}

SupportFormPage::~SupportFormPage() {
    m_bloc->close();
}

void SupportFormPage::render(const SupportFormState& state) {
    if (m_webView == nullptr && !state.url.isEmpty()) {
        QPointer<SupportFormPage> self(this);
        m_webView = new SupportWebViewBody(
            state.url,
            [self](const SupportFormEvent& event) {
                if (self) {
                    self->m_bloc->add(event);
                }
            },
            m_body);
        m_layers->insertWidget(0, m_webView);
    }
    m_loadingCover->setVisible(state.status == SupportFormStatus::loading);
    m_errorCover->setVisible(state.status == SupportFormStatus::error);
    if (m_webView != nullptr) {
        m_webView->setVisible(true);
    }
    // StackAll shows every layer; the covers lie on top in the order they were added.
    m_errorCover->raise();
    m_bar->setTitle(state.formType == SupportFormType::reportIssue
                        ? AppLocalizations::of().reportIssueTileTitle()
                        : AppLocalizations::of().feedbackTileTitle());
}

void SupportFormPage::onStatusChanged(const SupportFormState& state) {
    if (state.status == m_lastStatus) {
        return;
    }
    m_lastStatus = state.status;
    if (state.status != SupportFormStatus::submitted) {
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::of();
    const QString thanks = state.formType == SupportFormType::reportIssue
                               ? l10n.issueSubmittedSuccess()
                               : l10n.feedbackSubmittedSuccess();
    // The confirmation page is never left on screen.
    m_body->hide();
    QPointer<QWidget> root = window();
    Router::of().pop();
    if (root) {
        SnackbarService::showSuccess(root, thanks);
    }
}

bool SupportFormPage::handleBack() {
    platform::WebView* controller = SupportWebViewBody::currentController();
    if (controller != nullptr && controller->canGoBack()) {
        controller->goBack();
        m_bloc->add(FormCanGoBackChangedEvent{controller->canGoBack()});
        return true;
    }
    return false;
}

void SupportFormPage::backFromBar() {
    platform::WebView* controller = SupportWebViewBody::currentController();
    if (controller != nullptr && controller->canGoBack()) {
        controller->goBack();
        return;
    }
    Router::of().pop();
}

void SupportFormPage::retry() {
    if (platform::WebView* controller = SupportWebViewBody::currentController()) {
        controller->reload();
    } else {
        m_bloc->add(InitializeSupportFormEvent{m_bloc->state().formType});
    }
}

void SupportFormPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_errorText->setText(l10n.supportFormError());
    m_retry->setText(l10n.retry());
    render(m_bloc->state());
}
