#include "features/file_info/presentation/cubit/file_info_cubit.h"

#include "core/utils/optional_analytics.h"

FileInfoCubit::FileInfoCubit(std::shared_ptr<GetFileInfoUseCase> getFileInfo)
    : Cubit(FileInfoInitial{}),
      m_getFileInfo(std::move(getFileInfo)),
      m_analytics(analyticsIfRegistered()) {}

void FileInfoCubit::loadFileInfo(const DocumentEntity& document) {
    emit(FileInfoLoading{});
    try {
        FileInfoEntity info = m_getFileInfo->call(document);
        if (m_analytics) {
            m_analytics->trackFileInfoViewed(documentTypeName(info.type),
                                             QString(info.extension).remove(u'.'), info.size);
        }
        emit(FileInfoLoaded{std::move(info)});
    } catch (const std::exception& error) {
        emit(FileInfoError{failureText(error)});
    }
}
