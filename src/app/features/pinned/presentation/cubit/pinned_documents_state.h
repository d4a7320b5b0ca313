#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "core/documents/view_mode.h"
#include "features/pinned/domain/entities/pinned_entity.h"

struct PinnedDocumentsState {
    // Fields to change in a copy; those not given keep their value, except `error`, which is
    // cleared unless given.
    struct Changes {
        std::optional<QList<PinnedEntity>> pinnedDocuments{};
        std::optional<bool> isLoading{};
        std::optional<ViewMode> viewMode{};
        std::optional<QString> error{};
    };

    QList<PinnedEntity> pinnedDocuments;
    bool isLoading = false;
    ViewMode viewMode = ViewMode::list;
    std::optional<QString> error;

    PinnedDocumentsState copyWith(Changes changes) const;
    // Whether an entry's document id or path is `idOrPath`: the test every list uses for its
    // pin marks and its pinned-first order.
    bool isPinned(const QString& idOrPath) const;
    // The document ids and paths of the entries: a listed document is pinned when its id is one
    // of them.
    QSet<QString> pinnedKeys() const;

    friend bool operator==(const PinnedDocumentsState&, const PinnedDocumentsState&) = default;
};
