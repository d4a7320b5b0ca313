#pragma once

#include <QString>

#include <array>

// Orders of a document list. The order of the values is the order of the sort sheet.
enum class SortType { dateDesc, dateAsc, nameAsc, nameDesc, sizeDesc, sizeAsc };

inline constexpr std::array kAllSortTypes = {SortType::dateDesc, SortType::dateAsc,
                                             SortType::nameAsc,  SortType::nameDesc,
                                             SortType::sizeDesc, SortType::sizeAsc};

// "dateDesc", "nameAsc", ...: the value's name, as analytics reports it.
QString sortTypeName(SortType type);
