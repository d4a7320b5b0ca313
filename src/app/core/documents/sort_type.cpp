#include "core/documents/sort_type.h"

QString sortTypeName(SortType type) {
    switch (type) {
        case SortType::dateDesc:
            return QStringLiteral("dateDesc");
        case SortType::dateAsc:
            return QStringLiteral("dateAsc");
        case SortType::nameAsc:
            return QStringLiteral("nameAsc");
        case SortType::nameDesc:
            return QStringLiteral("nameDesc");
        case SortType::sizeDesc:
            return QStringLiteral("sizeDesc");
        case SortType::sizeAsc:
            break;
    }
    return QStringLiteral("sizeAsc");
}
