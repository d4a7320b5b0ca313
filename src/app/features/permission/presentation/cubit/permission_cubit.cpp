#include "features/permission/presentation/cubit/permission_cubit.h"

#include <QDebug>

#include <exception>

#include "core/services/analytics_service.h"

PermissionCubit::PermissionCubit(UseCases useCases, std::shared_ptr<AnalyticsService> analytics)
    : Cubit(PermissionInitial{}),
      m_useCases(std::move(useCases)),
      m_analytics(std::move(analytics)) {
    checkPermission();
}

void PermissionCubit::checkPermission() {
    const bool granted = m_useCases.checkPermission->call();
    if (isClosed()) {
        return;
    }
    emit(granted ? PermissionState(PermissionGranted{}) : PermissionState(PermissionDenied{}));
}

void PermissionCubit::requestPermission() {
    if (m_analytics) {
        m_analytics->trackPermissionRequested();
    }
    const bool granted = m_useCases.requestPermission->call();
    if (isClosed()) {
        return;
    }
    if (m_analytics) {
        m_analytics->trackPermissionResult(granted ? QStringLiteral("granted")
                                                   : QStringLiteral("permanently_denied"));
    }
    emit(granted ? PermissionState(PermissionGranted{})
                 : PermissionState(PermissionPermanentlyDenied{}));
}

void PermissionCubit::openSettings() {
    if (m_analytics) {
        m_analytics->trackPermissionOpenSettings();
    }
    try {
        if (!m_useCases.openAppSettings->call()) {
            qDebug() << "The application's settings page could not be opened";
        }
    } catch (const std::exception& error) {
        qDebug() << "Opening the application's settings page failed:" << error.what();
    }
}
