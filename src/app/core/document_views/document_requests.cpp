#include "core/document_views/document_requests.h"

#include "core/dependency_injection/service_registry.h"

DocumentRequests& DocumentRequests::of() {
    return *sl.get<DocumentRequests>();
}
