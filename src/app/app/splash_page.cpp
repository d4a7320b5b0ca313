#include "app/splash_page.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantMap>

#include "app/app_router.h"
#include "app/splash_decision.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/external_document_coordinator.h"
#include "core/services/external_document_mapper.h"
#include "core/widgets/busy_indicator.h"
#include "features/onboarding/domain/usecases/check_onboarding_status_use_case.h"
#include "features/reader/presentation/pdf_warm_start.h"
#include "features/settings/data/datasources/settings_local_data_source.h"

namespace {

bool hasPendingDocument() {
    return sl.isRegistered<ExternalDocumentCoordinator>() &&
           sl.get<ExternalDocumentCoordinator>()->pendingInitialDocument().has_value();
}

bool languageChosen() {
    try {
        return sl.get<SettingsLocalDataSource>()->getLanguage().has_value();
    } catch (const std::exception& error) {
        qWarning().noquote() << "Reading the chosen language failed:" << error.what();
        return false;
    }
}

bool onboardingCompleted() {
    try {
        return sl.get<CheckOnboardingStatusUseCase>()->call();
    } catch (const std::exception& error) {
        qWarning().noquote() << "Reading the introduction flag failed:" << error.what();
        return false;
    }
}

}  // namespace

SplashPage::SplashPage(QWidget* parent) : RoutePage(parent) {
    setObjectName(QStringLiteral("splashPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(new BusyIndicator(this), 0, Qt::AlignCenter);
    layout->addStretch();
    // The page is the timer's context: a splash removed in the meantime routes nowhere.
    QTimer::singleShot(kDelayMs, this, &SplashPage::route);
    if (hasPendingDocument()) {
        // Once the page is in the window.
        QTimer::singleShot(0, this, &SplashPage::prepareHandedOverDocument);
    }
}

void SplashPage::prepareHandedOverDocument() {
    const std::optional<engine::EncodableMap>& pending =
        sl.get<ExternalDocumentCoordinator>()->pendingInitialDocument();
    if (!pending) {
        return;
    }
    const std::optional<DocumentEntity> document =
        ExternalDocumentMapper::processDocumentData(*pending, QDateTime::currentDateTime());
    if (document && document->type == DocumentType::pdf &&
        QFileInfo(document->path).isFile()) {
        // The window's size: this page may not be laid out yet, and the reader fills the
        // window's width.
        PdfWarmStart::begin(document->path, window()->size());
    }
}

void SplashPage::route() {
    const bool pending = hasPendingDocument();
    const bool chosen = pending || languageChosen();
    const bool completed = !pending && chosen && onboardingCompleted();
    switch (decideSplashRoute(pending, chosen, completed)) {
    case SplashRoute::openHandedOverDocument:
        // A document that cannot be opened must not keep the start on the splash; it is no
        // longer pending, so the usual routing follows.
        if (!sl.get<ExternalDocumentCoordinator>()->handleInitialDocument()) {
            route();
        }
        break;
    case SplashRoute::language:
        AppRouter::router().go(QStringLiteral("/language"),
                               QVariantMap{{QStringLiteral("fromSplash"), true}});
        break;
    case SplashRoute::home:
        AppRouter::router().go(QStringLiteral("/home"));
        break;
    case SplashRoute::onboarding:
        AppRouter::router().go(QStringLiteral("/onboarding"));
        break;
    }
}
