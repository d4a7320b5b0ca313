#include "features/documents/domain/errors/document_exception.h"

DocumentException::DocumentException(Kind kind, const QString& message, const QString& path)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_path(path) {}
