#include "features/file_info/domain/usecases/get_file_info_use_case.h"

GetFileInfoUseCase::GetFileInfoUseCase(std::shared_ptr<FileInfoRepository> repository)
    : m_repository(std::move(repository)) {}

FileInfoEntity GetFileInfoUseCase::call(const DocumentEntity& document) {
    return m_repository->getFileInfo(document);
}
