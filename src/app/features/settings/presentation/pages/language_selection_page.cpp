#include "features/settings/presentation/pages/language_selection_page.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/bloc/app_state_holders.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/primary_button.h"
#include "core/widgets/snackbar_service.h"
#include "features/settings/presentation/cubit/settings_cubit.h"
#include "features/settings/presentation/language_names.h"
#include "features/settings/presentation/widgets/language_tile_view.h"
#include "l10n/app_localizations.h"

LanguageSelectionPage::LanguageSelectionPage(bool fromSplash, QWidget* parent)
    : RoutePage(parent), m_fromSplash(fromSplash),
      m_pending(AppStateHolders::of<SettingsCubit>().state().languageCode) {
    setObjectName(QStringLiteral("languageSelectionPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new AppBar(this);
    m_bar->setBackVisible(false);  // decided once the page is on the stack (showEvent)
    connect(m_bar, &AppBar::backRequested, this, [] { Router::of().back(); });
    layout->addWidget(m_bar);

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(24, 8, 24, 24);
    bodyLayout->setSpacing(8);
    m_description = new QLabel(body);
    m_description->setObjectName(QStringLiteral("languageDescription"));
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    m_description->setProperty("role", QStringLiteral("muted"));
    bodyLayout->addWidget(m_description);
    bodyLayout->addSpacing(12);

    auto* scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("languageList"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(6);
    for (const QString& code : LanguageNames::choices()) {
        auto* tile = new LanguageTileView(code, list);
        connect(tile, &LanguageTileView::tapped, this, &LanguageSelectionPage::choose);
        listLayout->addWidget(tile);
        m_tiles.append(tile);
    }
    listLayout->addStretch();
    scroll->setWidget(list);
    bodyLayout->addWidget(scroll, 1);

    m_continue = new PrimaryButton(QString(), body);
    m_continue->setObjectName(QStringLiteral("continueButton"));
    m_continue->setFullWidth(true);
    m_continue->setAction([this] { submit(); });
    bodyLayout->addWidget(m_continue);
    layout->addWidget(body, 1);
    renderChoices();
}

void LanguageSelectionPage::choose(const QString& code) {
    m_pending = code;
    renderChoices();
}

void LanguageSelectionPage::renderChoices() {
    for (LanguageTileView* tile : m_tiles) {
        tile->setSelected(tile->code() == m_pending);
    }
}

void LanguageSelectionPage::submit() {
    QPointer<LanguageSelectionPage> self(this);
    const bool fromSplash = m_fromSplash;
    try {
        AppStateHolders::of<SettingsCubit>().updateLanguage(m_pending);
    } catch (const std::exception&) {
        if (self) {
            SnackbarService::showError(this, QStringLiteral("Something went wrong!"));
        }
    }
    if (!self) {
        return;
    }
    if (fromSplash) {
        Router::of().go(QStringLiteral("/onboarding"));
    } else if (Router::of().canPop()) {
        Router::of().pop();
    }
}

void LanguageSelectionPage::showEvent(QShowEvent* event) {
    // Opened from the settings there is a screen to go back to; the first-start step has none
    // and leads on only by Continue.
    m_bar->setBackVisible(!m_fromSplash && Router::of().canPop());
    RoutePage::showEvent(event);
}

void LanguageSelectionPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_bar->setTitle(l10n.languageSelectionTitle());
    m_description->setText(l10n.languageSelectionDesc());
    m_continue->setText(l10n.continueButton());
    for (LanguageTileView* tile : m_tiles) {
        tile->setLabel(LanguageNames::nameOf(tile->code()));
    }
}
