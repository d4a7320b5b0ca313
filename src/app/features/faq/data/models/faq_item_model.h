#pragma once

#include <QJsonObject>
#include <QVariantMap>

#include "features/faq/domain/entities/faq_item.h"

// A FAQ item as the data files hold it: an object with the texts "id", "question", "answer" and
// "category". A missing or null member gives the empty text; a missing category is "General".
struct FaqItemModel : FaqItem {
    static FaqItemModel fromJson(const QJsonObject& object);
    static FaqItemModel fromMap(const QVariantMap& map);
    QVariantMap toMap() const;
};
