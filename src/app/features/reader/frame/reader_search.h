#pragma once

#include <QString>

// What the reader frame shows of a reader's search: the reader's state holder owns it and hands
// a new copy to the frame after every change.
struct ReaderSearchState {
    bool isSearching = false;
    QString text;
    // Zero-based; -1 when there is no current match.
    int currentMatch = -1;
    int totalMatches = 0;

    bool operator==(const ReaderSearchState&) const = default;
};

// The search a reader plugs into its frame. The frame owns the field, the counter and the
// buttons and calls these as the user acts; the reader answers by handing the frame a new
// ReaderSearchState. UI thread.
class ReaderSearch {
public:
    virtual ~ReaderSearch() = default;

    // The search button: search mode on (the field replaces the title).
    virtual void openSearch() = 0;
    // Every edit of the field, including the edit that empties it.
    virtual void searchTextChanged(const QString& text) = 0;
    virtual void nextMatch() = 0;
    virtual void previousMatch() = 0;
    // The field was emptied by its clear button or by closing: forget the query and the
    // matches; the search stays open.
    virtual void clearSearch() = 0;
    // Search mode off; clearSearch() has run just before.
    virtual void closeSearch() = 0;
};
