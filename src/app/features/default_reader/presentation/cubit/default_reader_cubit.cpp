#include "features/default_reader/presentation/cubit/default_reader_cubit.h"

#include "core/services/analytics_service.h"

DefaultReaderCubit::DefaultReaderCubit(UseCases useCases, std::shared_ptr<AnalyticsService> analytics)
    : Cubit(DefaultReaderInitial{}), m_useCases(std::move(useCases)), m_analytics(std::move(analytics)) {}

void DefaultReaderCubit::log(const QString& name, const QString& key, const QVariant& value) {
    if (!m_analytics) {
        return;
    }
    platform::EventParameters parameters;
    if (!key.isEmpty()) {
        parameters.append({key, value});
    }
    m_analytics->logEvent(name, parameters);
}

QCoro::Task<void> DefaultReaderCubit::checkStatus() {
    emit(DefaultReaderLoading{});
    auto alive = m_alive;
    auto check = m_useCases.checkIsDefaultReader;
    const bool isDefault = co_await check->call();
    if (!*alive) {
        co_return;
    }
    log(QStringLiteral("default_reader_status_checked"), QStringLiteral("is_default"), isDefault);
    if (isDefault) {
        m_useCases.markSetupComplete->call();
        log(QStringLiteral("default_reader_completed"));
        emit(DefaultReaderSetupComplete{});
    } else {
        emit(DefaultReaderStatus{});
    }
}

QCoro::Task<void> DefaultReaderCubit::loadPdfApps() {
    emit(DefaultReaderLoading{});
    auto alive = m_alive;
    auto getApps = m_useCases.getPdfApps;
    QList<PdfApp> apps = co_await getApps->call();
    if (!*alive) {
        co_return;
    }
    emit(PdfAppsLoaded{std::move(apps)});
}

void DefaultReaderCubit::setPreferredPdfApp(const QString& packageName) {
    emit(DefaultReaderLoading{});
    log(QStringLiteral("default_reader_set_preferred"), QStringLiteral("package_name"), packageName);
    m_useCases.setPreferredPdfApp->call(packageName);
    m_useCases.markSetupComplete->call();
    log(QStringLiteral("default_reader_completed"));
    emit(DefaultReaderSetupComplete{});
}

void DefaultReaderCubit::skipSetup() {
    log(QStringLiteral("default_reader_skipped"));
    m_useCases.markSetupComplete->call();
    emit(DefaultReaderSetupComplete{});
}
