#include "features/default_reader/presentation/pages/default_reader_page.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/dependency_injection/service_registry.h"
#include "core/navigation/router.h"
#include "core/theme/app_theme.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/primary_button.h"
#include "features/default_reader/presentation/cubit/default_reader_cubit.h"
#include "features/default_reader/presentation/widgets/pdf_apps_sheet.h"
#include "l10n/app_localizations.h"

namespace {
bool g_leaveAfterFirstFrame = true;
}

void DefaultReaderPage::setLeaveAfterFirstFrameForTesting(bool leave) {
    g_leaveAfterFirstFrame = leave;
}

DefaultReaderPage::DefaultReaderPage(QWidget* parent)
    : RoutePage(parent), m_cubit(sl.get<DefaultReaderCubit>()) {
    setObjectName(QStringLiteral("defaultReaderPage"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(20);
    layout->addStretch();
    auto* icon = new IconView(MaterialIcon::pictureAsPdf, 100, this);
    icon->setColor(AppTheme::colors().primary);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("defaultReaderTitle"));
    m_title->setProperty("role", QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    layout->addWidget(m_title);
    m_description = new QLabel(this);
    m_description->setProperty("role", QStringLiteral("muted"));
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    layout->addWidget(m_description);
    layout->addSpacing(12);

    m_actions = new QStackedWidget(this);
    auto* buttons = new QWidget(m_actions);
    auto* buttonsLayout = new QVBoxLayout(buttons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    m_setDefault = new PrimaryButton(QString(), [this] {
        [[maybe_unused]] auto task = m_cubit->loadPdfApps();
    }, buttons);
    m_setDefault->setObjectName(QStringLiteral("setAsDefaultButton"));
    buttonsLayout->addWidget(m_setDefault);
    m_notNow = new QPushButton(buttons);
    m_notNow->setObjectName(QStringLiteral("notNowButton"));
    m_notNow->setProperty("variant", QStringLiteral("text"));
    connect(m_notNow, &QPushButton::clicked, this, [this] { m_cubit->skipSetup(); });
    buttonsLayout->addWidget(m_notNow, 0, Qt::AlignHCenter);
    m_actions->addWidget(buttons);
    auto* busy = new QWidget(m_actions);
    auto* busyLayout = new QVBoxLayout(busy);
    busyLayout->addWidget(new BusyIndicator(busy), 0, Qt::AlignCenter);
    m_actions->addWidget(busy);
    layout->addWidget(m_actions);
    layout->addStretch();

    m_subscription = m_cubit->listen([this](const DefaultReaderState& state) { render(state); });
    // A choice made in the desktop's settings shows when the user comes back.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            [[maybe_unused]] auto task = m_cubit->checkStatus();
        }
    });
    if (g_leaveAfterFirstFrame) {
        QTimer::singleShot(0, this, [] { Router::of().go(QStringLiteral("/home")); });
    }
}

DefaultReaderPage::~DefaultReaderPage() {
    m_cubit->close();
}

void DefaultReaderPage::render(const DefaultReaderState& state) {
    m_actions->setCurrentIndex(std::holds_alternative<DefaultReaderLoading>(state) ? 1 : 0);
    if (std::holds_alternative<DefaultReaderSetupComplete>(state)) {
        Router::of().go(QStringLiteral("/home"));
    } else if (const auto* loaded = std::get_if<PdfAppsLoaded>(&state)) {
        QPointer<DefaultReaderPage> self(this);
        PdfAppsSheet::present(this, loaded->apps, [self](const QString& packageName) {
            if (self) {
                self->m_cubit->setPreferredPdfApp(packageName);
            }
        });
    }
}

void DefaultReaderPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_title->setText(l10n.defaultReaderTitle());
    m_description->setText(l10n.defaultReaderDesc());
    m_setDefault->setText(l10n.setAsDefaultButton());
    m_notNow->setText(l10n.notNowButton());
}
