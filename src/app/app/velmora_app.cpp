#include "app/velmora_app.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/app_router.h"
#include "app/app_routes.h"
#include "core/bloc/app_state_holders.h"
#include "core/navigation/navigator.h"
#include "core/dependency_injection/service_registry.h"
#include "core/widgets/theme_transition.h"
#include "features/settings/presentation/cubit/settings_cubit.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

VelmoraApp::VelmoraApp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VelmoraApp"));
    setFocusPolicy(Qt::StrongFocus);
    AppTheme::loadFonts();
    registerAppRoutes();

    m_settings = sl.get<SettingsCubit>();
    AppStateHolders::provide(m_settings);
    m_settings->loadSettings();
    applySettings(m_settings->state());
    m_subscription = m_settings->listen([this](const SettingsState& state) { applySettings(state); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(this);
    m_navigator->setObjectName(QStringLiteral("rootNavigator"));
    layout->addWidget(m_navigator);
    AppRouter::router().attach(m_navigator);
    qApp->installEventFilter(this);
}

VelmoraApp::~VelmoraApp() {
    qApp->removeEventFilter(this);
    if (m_qtTranslatorInstalled) {
        QCoreApplication::removeTranslator(&m_qtTranslator);
    }
    m_settings->close();
}

void VelmoraApp::showEvent(QShowEvent* event) {
    window()->setWindowTitle(QStringLiteral("Velmora"));
    QWidget::showEvent(event);
}

void VelmoraApp::applySettings(const SettingsState& state) {
    const AppTheme::Brightness brightness = AppTheme::brightnessFor(state.themeMode);
    if (m_brightness != brightness) {
        const bool first = !m_brightness.has_value();
        m_brightness = brightness;
        if (first || !isVisible()) {
            AppTheme::apply(brightness);
        } else {
            ThemeTransition::run(this, [brightness] { AppTheme::apply(brightness); });
        }
    }
    applyLanguage(AppLocale::effectiveLanguage(state.languageCode, AppLocale::deviceLocale()));
}

void VelmoraApp::applyLanguage(const QString& languageCode) {
    if (languageCode == m_languageCode) {
        return;
    }
    m_languageCode = languageCode;
    AppLocalizations::setCurrent(languageCode);
    // Qt's own controls (dialog buttons, text-field menus) follow the same language.
    if (m_qtTranslatorInstalled) {
        QCoreApplication::removeTranslator(&m_qtTranslator);
        m_qtTranslatorInstalled = false;
    }
    if (m_qtTranslator.load(QStringLiteral("qtbase_") + languageCode,
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        m_qtTranslatorInstalled = QCoreApplication::installTranslator(&m_qtTranslator);
    }
    // Every screen re-renders its texts on this event, whether or not a translator changed.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &change);
}

void VelmoraApp::keyPressEvent(QKeyEvent* event) {
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    const bool altLeft = event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier;
    const bool backKey = event->key() == Qt::Key_Back;
    if (escape || altLeft || backKey) {
        AppRouter::router().back();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool VelmoraApp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::BackButton && widget != nullptr && widget->window() == window()) {
            AppRouter::router().back();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
