#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "core/documents/view_mode.h"
#include "features/recent/domain/entities/recent_document_entity.h"

struct RecentDocumentsState {
    // Fields to change in a copy; those not given keep their value, except `error`, which is
    // cleared unless given.
    struct Changes {
        std::optional<bool> isLoading{};
        std::optional<QList<RecentDocumentEntity>> recentDocuments{};
        std::optional<ViewMode> viewMode{};
        std::optional<QString> error{};
    };

    bool isLoading = false;
    QList<RecentDocumentEntity> recentDocuments;
    ViewMode viewMode = ViewMode::list;
    std::optional<QString> error;

    RecentDocumentsState copyWith(Changes changes) const;

    friend bool operator==(const RecentDocumentsState&, const RecentDocumentsState&) = default;
};
