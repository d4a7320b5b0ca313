#pragma once

#include <QCoroTask>
#include <QList>

#include <memory>

#include "core/services/default_reader_service.h"
#include "features/default_reader/domain/entities/pdf_app.h"
#include "features/default_reader/domain/repositories/default_reader_repository.h"

// Whether Velmora is the desktop's PDF viewer.
class CheckIsDefaultReaderUseCase {
public:
    explicit CheckIsDefaultReaderUseCase(std::shared_ptr<DefaultReaderRepository> repository)
        : m_repository(std::move(repository)) {}
    QCoro::Task<bool> call() { return m_repository->isDefaultReader(); }

private:
    std::shared_ptr<DefaultReaderRepository> m_repository;
};

// Records that the set-up was completed or skipped.
class MarkDefaultReaderSetupCompleteUseCase {
public:
    explicit MarkDefaultReaderSetupCompleteUseCase(std::shared_ptr<DefaultReaderRepository> repository)
        : m_repository(std::move(repository)) {}
    void call() { m_repository->setHasCompletedSetup(); }

private:
    std::shared_ptr<DefaultReaderRepository> m_repository;
};

// The applications that open PDF files.
class GetPdfAppsUseCase {
public:
    explicit GetPdfAppsUseCase(std::shared_ptr<DefaultReaderService> service)
        : m_service(std::move(service)) {}
    QCoro::Task<QList<PdfApp>> call() {
        auto service = m_service;
        const QList<QVariantMap> maps = co_await service->getPdfApps();
        QList<PdfApp> apps;
        for (const QVariantMap& map : maps) {
            apps.append(PdfApp::fromMap(map));
        }
        co_return apps;
    }

private:
    std::shared_ptr<DefaultReaderService> m_service;
};

// Keeps the application the user picked.
class SetPreferredPdfAppUseCase {
public:
    explicit SetPreferredPdfAppUseCase(std::shared_ptr<DefaultReaderService> service)
        : m_service(std::move(service)) {}
    void call(const QString& packageName) { m_service->setPreferredPdfApp(packageName); }

private:
    std::shared_ptr<DefaultReaderService> m_service;
};
