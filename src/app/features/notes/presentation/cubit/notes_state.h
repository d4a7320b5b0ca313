#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/notes/domain/entities/note_category_entity.h"
#include "core/documents/note_entity.h"

struct NotesState {
    // Fields to change in a copy; those not given keep their value. `clearError` empties `error`
    // even when one is given. Nothing empties `actionMessage` or `selectedCategory` once set:
    // listeners that wait for a success message rely on the message staying.
    struct Changes {
        std::optional<bool> isLoading{};
        std::optional<QList<NoteCategoryEntity>> categories{};
        std::optional<QList<NoteEntity>> notes{};
        std::optional<bool> hasNotes{};
        std::optional<NoteCategoryEntity> selectedCategory{};
        std::optional<QString> error{};
        std::optional<QString> actionMessage{};
        bool clearError = false;
    };

    bool isLoading = false;
    QList<NoteCategoryEntity> categories;
    // The notes of the category loaded last.
    QList<NoteEntity> notes;
    // Whether any note exists, in any category (after a category load: in that category).
    bool hasNotes = false;
    std::optional<NoteCategoryEntity> selectedCategory;
    std::optional<QString> error;
    std::optional<QString> actionMessage;

    NotesState copyWith(Changes changes) const;

    friend bool operator==(const NotesState&, const NotesState&) = default;
};
