#include "core/documents/recent_documents_recorder.h"

#include <QDebug>

#include <exception>

#include "core/dependency_injection/service_registry.h"

void RecentDocumentsRecorder::record(const DocumentEntity& document) {
    if (!sl.isRegistered<RecentDocumentsRecorder>()) {
        return;
    }
    try {
        sl.get<RecentDocumentsRecorder>()->addRecent(document);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Recording a recent document failed:" << error.what();
    }
}
