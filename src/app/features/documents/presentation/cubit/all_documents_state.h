#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "core/documents/document_entity.h"
#include "core/documents/ordered_documents.h"
#include "core/documents/sort_type.h"
#include "core/documents/view_mode.h"

struct AllDocumentsState {
    // Fields to change in a copy. Those not given keep their value, except `error`, which is
    // cleared unless given. The filter is cleared only by giving an empty one explicitly:
    // `.selectedFilter = std::optional<DocumentType>()`.
    struct Changes {
        std::optional<bool> isLoading{};
        std::optional<QString> error{};
        std::optional<QList<DocumentEntity>> allDocuments{};
        std::optional<OrderedDocuments> displayedDocuments{};
        std::optional<std::optional<DocumentType>> selectedFilter{};
        std::optional<SortType> currentSort{};
        std::optional<QString> searchQuery{};
        std::optional<bool> isSearching{};
        std::optional<ViewMode> viewMode{};
    };

    bool isLoading = false;
    std::optional<QString> error;
    QList<DocumentEntity> allDocuments;
    // `allDocuments` sorted by `currentSort`, filtered by `selectedFilter`, searched with
    // `searchQuery`; rows of `allDocuments` itself, not copies.
    OrderedDocuments displayedDocuments;
    std::optional<DocumentType> selectedFilter;  // none: all types
    SortType currentSort = SortType::dateDesc;
    QString searchQuery;
    bool isSearching = false;  // the search field is shown
    ViewMode viewMode = ViewMode::list;

    AllDocumentsState copyWith(Changes changes) const;

    friend bool operator==(const AllDocumentsState&, const AllDocumentsState&) = default;
};
