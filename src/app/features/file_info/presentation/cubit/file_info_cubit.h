#pragma once

#include <memory>

#include "core/bloc/cubit.h"
#include "features/file_info/domain/usecases/get_file_info_use_case.h"
#include "features/file_info/presentation/cubit/file_info_state.h"

class AnalyticsService;

// The state of one file-information page; created with the page and closed with it. UI thread.
class FileInfoCubit : public Cubit<FileInfoState> {
public:
    explicit FileInfoCubit(std::shared_ptr<GetFileInfoUseCase> getFileInfo);

    // Loading, then Loaded with what is known about the document's file, or Error.
    void loadFileInfo(const DocumentEntity& document);

private:
    std::shared_ptr<GetFileInfoUseCase> m_getFileInfo;
    std::shared_ptr<AnalyticsService> m_analytics;
};
