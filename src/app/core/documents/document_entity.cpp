#include "core/documents/document_entity.h"

size_t qHash(const DocumentEntity& d, size_t seed) noexcept {
    return qHashMulti(seed, d.id, d.name, d.path, static_cast<int>(d.type), d.extension, d.size,
                      d.modified, d.isPinned);
}
