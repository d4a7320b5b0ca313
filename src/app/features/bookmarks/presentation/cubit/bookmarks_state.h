#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "features/bookmarks/domain/entities/bookmark_entity.h"
#include "core/documents/view_mode.h"

struct BookmarksState {
    // Fields to change in a copy; those not given keep their value, except `error`, which is
    // cleared unless given.
    struct Changes {
        std::optional<QList<BookmarkEntity>> bookmarks{};
        std::optional<bool> isLoading{};
        std::optional<ViewMode> viewMode{};
        std::optional<QString> error{};
    };

    QList<BookmarkEntity> bookmarks;
    bool isLoading = false;
    ViewMode viewMode = ViewMode::list;
    std::optional<QString> error;

    BookmarksState copyWith(Changes changes) const;
    // Whether an entry's document id is `documentId` (paths are not compared).
    bool isBookmarked(const QString& documentId) const;
    QSet<QString> bookmarkedIds() const;

    friend bool operator==(const BookmarksState&, const BookmarksState&) = default;
};
