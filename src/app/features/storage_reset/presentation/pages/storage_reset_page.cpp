#include "features/storage_reset/presentation/pages/storage_reset_page.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/dependency_injection/service_registry.h"
#include "core/navigation/router.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/page_scaffold.h"
#include "core/widgets/settings_tile.h"
#include "core/widgets/snackbar_service.h"
#include "features/storage_reset/presentation/cubit/storage_reset_cubit.h"
#include "features/storage_reset/presentation/widgets/confirm_action_dialog.h"
#include "l10n/app_localizations.h"

namespace {

QLabel* addSectionHeader(QVBoxLayout* layout, QWidget* parent, const char* objectName) {
    auto* header = new QLabel(parent);
    header->setObjectName(QString::fromLatin1(objectName));
    header->setProperty("role", QStringLiteral("sectionHeader"));
    layout->addWidget(header);
    return header;
}

}  // namespace

StorageResetPage::StorageResetPage(QWidget* parent)
    : RoutePage(parent), m_cubit(sl.get<StorageResetCubit>()) {
    setObjectName(QStringLiteral("storageResetPage"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("page"));
    auto* scaffold = PageScaffold::fill(this);
    m_bar = scaffold->bar();

    QVBoxLayout* column = scaffold->columnLayout();
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(4);
    m_cacheHeader = addSectionHeader(column, scaffold->column(), "cacheSectionHeader");
    m_clearTile = new SettingsTile(MaterialIcon::clearAll, scaffold->column());
    m_clearTile->setObjectName(QStringLiteral("clearCacheTile"));
    column->addWidget(m_clearTile);
    connect(m_clearTile, &SettingsTile::clicked, this, &StorageResetPage::confirmClearCache);

    column->addSpacing(12);
    auto* divider = new QFrame(scaffold->column());
    divider->setProperty("role", QStringLiteral("divider"));
    column->addWidget(divider);
    column->addSpacing(12);
    m_dataHeader = addSectionHeader(column, scaffold->column(), "dataSectionHeader");
    m_resetTile = new SettingsTile(MaterialIcon::deleteForever, scaffold->column());
    m_resetTile->setObjectName(QStringLiteral("resetApplicationTile"));
    m_resetTile->setDanger(true);
    column->addWidget(m_resetTile);
    connect(m_resetTile, &SettingsTile::clicked, this, &StorageResetPage::confirmReset);
    column->addStretch();

    m_subscription = m_cubit->listen([this](const StorageResetState& state) {
        render(state);
        react(state);
    });
    render(m_cubit->state());
    m_cubit->loadCacheSize();
}

StorageResetPage::~StorageResetPage() {
    m_cubit->close();
}

QString StorageResetPage::formatSize(qint64 bytes) {
    if (bytes <= 0) {
        return QStringLiteral("0 B");
    }
    static const char* const units[] = {"B", "KB", "MB", "GB", "TB"};
    double size = static_cast<double>(bytes);
    int unit = 0;
    while (size >= 1024 && unit < 4) {
        size /= 1024;
        ++unit;
    }
    return QString::number(size, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

void StorageResetPage::render(const StorageResetState& state) {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_clearTile->setSubtitle(state.status == StorageResetStatus::loadingCacheSize
                                 ? l10n.calculatingCache()
                                 : l10n.cacheSize(formatSize(state.cacheSizeBytes)));
    const bool clearing = state.status == StorageResetStatus::clearingCache;
    const bool resetting = state.status == StorageResetStatus::resetting;
    // A busy entry shows a spinner instead of its chevron and takes no clicks.
    m_clearTile->setTrailingWidget(clearing ? new BusyIndicator(nullptr, 20)
                                            : nullptr);
    m_clearTile->setEnabled(!clearing);
    m_resetTile->setTrailingWidget(resetting ? new BusyIndicator(nullptr, 20)
                                             : nullptr);
    m_resetTile->setEnabled(!resetting);
}

void StorageResetPage::react(const StorageResetState& state) {
    if (state.status == StorageResetStatus::error && state.error) {
        SnackbarService::showError(this, AppLocalizations::of().storageResetError(*state.error));
    }
    if (state.status == StorageResetStatus::success && state.successMessage) {
        SnackbarService::showSuccess(this, *state.successMessage);
        if (*state.successMessage == StorageResetCubit::resetSuccessMessage()) {
            Router::of().go(QStringLiteral("/onboarding"));
        }
    }
}

void StorageResetPage::confirmClearCache() {
    if (m_cubit->state().status == StorageResetStatus::clearingCache) {
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::of();
    QPointer<StorageResetPage> self(this);
    const std::optional<bool> confirmed =
        ConfirmActionDialog::ask(this, l10n.confirmClearCacheTitle(), l10n.confirmClearCacheMessage(),
                                 QString(), l10n.clearCacheTitle());
    if (confirmed.value_or(false) && self) {
        m_cubit->clearCache();
    }
}

void StorageResetPage::confirmReset() {
    if (m_cubit->state().status == StorageResetStatus::resetting) {
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::of();
    QPointer<StorageResetPage> self(this);
    const std::optional<bool> confirmed =
        ConfirmActionDialog::ask(this, l10n.confirmResetTitle(), l10n.confirmResetMessage(),
                                 l10n.confirmResetWarning(), l10n.resetApplicationTitle());
    if (confirmed.value_or(false) && self) {
        m_cubit->resetApplication();
    }
}

void StorageResetPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_bar->setTitle(l10n.storageResetSettingsTile());
    m_cacheHeader->setText(l10n.cacheSectionHeader().toUpper());
    m_dataHeader->setText(l10n.dataSectionHeader().toUpper());
    m_clearTile->setTitle(l10n.clearCacheTitle());
    m_resetTile->setTitle(l10n.resetApplicationTitle());
    m_resetTile->setSubtitle(l10n.resetApplicationSubtitle());
    render(m_cubit->state());
}
