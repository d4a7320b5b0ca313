#include "core/documents/document_marks.h"

#include "core/dependency_injection/service_registry.h"

DocumentMarks& DocumentMarks::of() {
    return *sl.get<DocumentMarks>();
}
