#pragma once

#include <QCoroTask>

#include <memory>

#include "core/bloc/cubit.h"
#include "features/default_reader/domain/usecases/default_reader_use_cases.h"
#include "features/default_reader/presentation/cubit/default_reader_state.h"

class AnalyticsService;

// The default-reader set-up screen. Created for one screen. Channel failures other than the
// host's own errors are not caught here: they end the operation's task. UI thread.
class DefaultReaderCubit : public Cubit<DefaultReaderState> {
public:
    struct UseCases {
        std::shared_ptr<CheckIsDefaultReaderUseCase> checkIsDefaultReader;
        std::shared_ptr<MarkDefaultReaderSetupCompleteUseCase> markSetupComplete;
        std::shared_ptr<GetPdfAppsUseCase> getPdfApps;
        std::shared_ptr<SetPreferredPdfAppUseCase> setPreferredPdfApp;
    };

    // `analytics` may be null: then nothing is logged.
    DefaultReaderCubit(UseCases useCases, std::shared_ptr<AnalyticsService> analytics);

    QCoro::Task<void> checkStatus();
    QCoro::Task<void> loadPdfApps();
    void setPreferredPdfApp(const QString& packageName);
    void skipSetup();

private:
    void log(const QString& name, const QString& key = {}, const QVariant& value = {});

    UseCases m_useCases;
    std::shared_ptr<AnalyticsService> m_analytics;
    // Set when the cubit goes away, so a task that resumes afterwards touches nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

public:
    ~DefaultReaderCubit() override { *m_alive = false; }
};
