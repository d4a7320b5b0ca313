#pragma once

#include <QString>

#include <optional>
#include <variant>

struct PdfReaderInitial {
    friend bool operator==(const PdfReaderInitial&, const PdfReaderInitial&) = default;
};

struct PdfReaderLoading {
    friend bool operator==(const PdfReaderLoading&, const PdfReaderLoading&) = default;
};

struct PdfReaderError {
    QString message;
    friend bool operator==(const PdfReaderError&, const PdfReaderError&) = default;
};

struct PdfReaderReady {
    // Fields a copy changes; the rest keep their value. `initialPage` never changes.
    struct Changes {
        std::optional<int> currentPage{};
        std::optional<int> totalPages{};
        std::optional<bool> isSearching{};
        std::optional<QString> searchText{};
        std::optional<bool> hasMatches{};
        std::optional<int> currentMatchIndex{};
        std::optional<int> totalMatches{};
        std::optional<int> pageNavigationTarget{};
        std::optional<int> pageNavigationRequestId{};
        std::optional<QString> pageNavigationError{};
        bool clearMatchIndex = false;             // wins over currentMatchIndex
        bool clearPageNavigationError = false;    // wins over pageNavigationError
    };

    int initialPage = 1;
    int currentPage = 1;
    int totalPages = 0;
    bool isSearching = false;
    QString searchText;
    bool hasMatches = false;
    std::optional<int> currentMatchIndex;
    int totalMatches = 0;
    std::optional<int> pageNavigationTarget;
    int pageNavigationRequestId = 0;
    std::optional<QString> pageNavigationError;

    PdfReaderReady copyWith(const Changes& changes) const;
    friend bool operator==(const PdfReaderReady&, const PdfReaderReady&) = default;
};

using PdfReaderState = std::variant<PdfReaderInitial, PdfReaderLoading, PdfReaderReady, PdfReaderError>;
