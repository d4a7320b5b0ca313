#pragma once

#include <QString>

#include <optional>

enum class PdfTtsStatus { initial, loading, playing, paused, stopped, noExtractableText };

// Read-aloud's state. Value type; equal when all fields are equal.
struct PdfTtsState {
    // Fields a copy changes; a field not given keeps its value, so `currentText` and
    // `errorMessage` stay once set unless `clearErrorMessage` is asked for.
    struct Changes {
        std::optional<PdfTtsStatus> status = std::nullopt;
        std::optional<int> currentPage = std::nullopt;
        std::optional<int> totalPages = std::nullopt;
        std::optional<double> speechRate = std::nullopt;
        std::optional<QString> currentText = std::nullopt;
        std::optional<QString> errorMessage = std::nullopt;
        // A new reading, or a page that starts playing, leaves an earlier error behind; wins
        // over `errorMessage`.
        bool clearErrorMessage = false;
    };

    PdfTtsStatus status = PdfTtsStatus::initial;
    int currentPage = 1;  // 1-based
    int totalPages = 1;
    double speechRate = 1.0;  // 1.0 = normal speed
    std::optional<QString> currentText;
    std::optional<QString> errorMessage;

    PdfTtsState copyWith(const Changes& changes) const;
    friend bool operator==(const PdfTtsState&, const PdfTtsState&) = default;
};
