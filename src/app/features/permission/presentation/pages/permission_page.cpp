#include "features/permission/presentation/pages/permission_page.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/dependency_injection/service_registry.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/primary_button.h"
#include "features/permission/presentation/cubit/permission_cubit.h"
#include "l10n/app_localizations.h"

namespace {
class FolderIcon : public QWidget {
public:
    explicit FolderIcon(QWidget* parent) : QWidget(parent) { setFixedSize(120, 120); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        IconFont::paint(&painter, QRectF(rect()), MaterialIcon::folder, AppTheme::colors().accentText);
    }
};

bool isPermanentlyDenied(const PermissionState& state) {
    return std::holds_alternative<PermissionPermanentlyDenied>(state);
}
}  // namespace

PermissionPage::PermissionPage(QWidget* parent)
    : RoutePage(parent), m_cubit(sl.get<PermissionCubit>()) {
    setObjectName(QStringLiteral("permissionPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(20);
    layout->addStretch();
    layout->addWidget(new FolderIcon(this), 0, Qt::AlignHCenter);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPointSizeF(20);
    font.setBold(true);
    m_title->setFont(font);
    m_description = new QLabel(this);
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    m_description->setProperty("role", QStringLiteral("muted"));
    layout->addWidget(m_title);
    layout->addWidget(m_description);
    layout->addStretch();
    m_button = new PrimaryButton(QString(), this);
    m_button->setObjectName(QStringLiteral("permissionButton"));
    m_button->setFullWidth(true);
    m_button->setAction([this] {
        if (isPermanentlyDenied(m_cubit->state())) {
            m_cubit->openSettings();
        } else {
            m_cubit->requestPermission();
        }
    });
    layout->addWidget(m_button);

    m_subscription = m_cubit->listen([this](const PermissionState& state) {
        render();
        if (std::holds_alternative<PermissionGranted>(state)) {
            goHome();
        }
    });
    // Coming back to the foreground checks again: access may have been given meanwhile.
    qApp->installEventFilter(this);
}

PermissionPage::~PermissionPage() {
    qApp->removeEventFilter(this);
    m_cubit->close();
}

bool PermissionPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationActivate) {
        m_cubit->checkPermission();
    }
    return RoutePage::eventFilter(watched, event);
}

void PermissionPage::showEvent(QShowEvent* event) {
    RoutePage::showEvent(event);
    if (!m_firstFrameSeen) {
        m_firstFrameSeen = true;
        QTimer::singleShot(0, this, &PermissionPage::goHome);
    }
}

void PermissionPage::goHome() {
    Router::of().go(QStringLiteral("/home"));
}

void PermissionPage::render() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_button->setText(isPermanentlyDenied(m_cubit->state()) ? l10n.openSettingsButton()
                                                            : l10n.allowAccessButton());
}

void PermissionPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_title->setText(l10n.permissionTitle());
    m_description->setText(l10n.permissionDesc());
    render();
}
