#pragma once

#include <array>

#include "boxstore/box.h"

// The eight boxes the application keeps, their registry instance names and declared value types.
namespace BoxNames {

inline constexpr const char* kSettings = "settings";
inline constexpr const char* kRecentDocuments = "recent_documents";
inline constexpr const char* kBookmarks = "bookmarks";
inline constexpr const char* kPinnedDocuments = "pinned_documents";
inline constexpr const char* kReaderState = "reader_state";
inline constexpr const char* kFaqVotes = "faq_votes";
inline constexpr const char* kNotes = "notes";
inline constexpr const char* kNoteCategories = "note_categories";

// Instance names under which the service registry holds the box handles. The settings box is
// registered without an instance name.
inline constexpr const char* kRecentBox = "recent_box";
inline constexpr const char* kBookmarkBox = "bookmark_box";
inline constexpr const char* kPinnedBox = "pinned_box";
inline constexpr const char* kReaderStateBox = "reader_state_box";
inline constexpr const char* kFaqVotesBox = "faq_votes_box";
inline constexpr const char* kNotesBox = "notes_box";
inline constexpr const char* kNoteCategoriesBox = "note_categories_box";

struct BoxDefinition {
    const char* name;
    const char* instanceName;  // nullptr for the settings box
    boxstore::ValueType valueType;
};

// In the order the boxes are opened at start-up.
inline constexpr std::array<BoxDefinition, 8> kAllBoxes = {{
    {kSettings, nullptr, boxstore::ValueType::Any},
    {kRecentDocuments, kRecentBox, boxstore::ValueType::Map},
    {kBookmarks, kBookmarkBox, boxstore::ValueType::Map},
    {kPinnedDocuments, kPinnedBox, boxstore::ValueType::Map},
    {kReaderState, kReaderStateBox, boxstore::ValueType::Integer},
    {kFaqVotes, kFaqVotesBox, boxstore::ValueType::Boolean},
    {kNotes, kNotesBox, boxstore::ValueType::Map},
    {kNoteCategories, kNoteCategoriesBox, boxstore::ValueType::Map},
}};

}  // namespace BoxNames
