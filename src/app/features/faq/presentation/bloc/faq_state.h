#pragma once

#include <QList>
#include <QString>

#include <variant>

#include "features/faq/domain/entities/faq_item.h"

struct FaqInitialState {
    friend bool operator==(const FaqInitialState&, const FaqInitialState&) = default;
};

struct FaqLoadingState {
    friend bool operator==(const FaqLoadingState&, const FaqLoadingState&) = default;
};

// All questions of the last load, the ones the search keeps, and the search text as typed.
struct FaqLoadedState {
    QList<FaqItem> allItems;
    QList<FaqItem> shownItems;
    QString searchQuery;
    friend bool operator==(const FaqLoadedState&, const FaqLoadedState&) = default;
};

struct FaqErrorState {
    QString message;
    friend bool operator==(const FaqErrorState&, const FaqErrorState&) = default;
};

using FaqState = std::variant<FaqInitialState, FaqLoadingState, FaqLoadedState, FaqErrorState>;

struct LoadFaqsEvent {
    QString languageCode;
};

struct SearchFaqsEvent {
    QString query;
};

using FaqEvent = std::variant<LoadFaqsEvent, SearchFaqsEvent>;
