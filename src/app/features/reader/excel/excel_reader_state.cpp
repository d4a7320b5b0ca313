#include "features/reader/excel/excel_reader_state.h"

#include <algorithm>

int ExcelReaderLoading::progressPercent() const {
    if (totalBytes <= 0) {
        return 0;
    }
    return int(std::clamp<qint64>(receivedBytes * 100 / totalBytes, 0, 100));
}

std::optional<ExcelSearchMatch> ExcelReaderSuccess::currentMatch() const {
    if (searchMatches.isEmpty() || currentMatchIndex < 0 || currentMatchIndex >= searchMatches.size()) {
        return std::nullopt;
    }
    return searchMatches[currentMatchIndex];
}

const sheets::Sheet* ExcelReaderSuccess::sheetAt(int index) const {
    if (isCsv) {
        return csvRows && !csvRows->sheets.empty() ? &csvRows->sheets.front() : nullptr;
    }
    if (!workbook || index < 0 || index >= sheetNames.size()) {
        return nullptr;
    }
    return workbook->sheet(sheetNames[index]);
}

ExcelReaderSuccess ExcelReaderSuccess::copyWith(const Changes& changes) const {
    ExcelReaderSuccess copy = *this;
    if (changes.currentSheetIndex) copy.currentSheetIndex = *changes.currentSheetIndex;
    if (changes.isSearching) copy.isSearching = *changes.isSearching;
    if (changes.searchQuery) copy.searchQuery = *changes.searchQuery;
    if (changes.searchMatches) copy.searchMatches = *changes.searchMatches;
    if (changes.currentMatchIndex) copy.currentMatchIndex = *changes.currentMatchIndex;
    return copy;
}
