#include "features/faq/data/models/faq_item_model.h"

#include <QJsonValue>

namespace {

const QString kGeneral = QStringLiteral("General");

}  // namespace

FaqItemModel FaqItemModel::fromJson(const QJsonObject& object) {
    return fromMap(object.toVariantMap());
}

FaqItemModel FaqItemModel::fromMap(const QVariantMap& map) {
    auto text = [&map](const char* key) {
        const QVariant value = map.value(QString::fromLatin1(key));
        return value.isNull() ? QString() : value.toString();
    };
    FaqItemModel model;
    model.id = text("id");
    model.question = text("question");
    model.answer = text("answer");
    const QVariant category = map.value(QStringLiteral("category"));
    model.category = category.isNull() ? kGeneral : category.toString();
    return model;
}

QVariantMap FaqItemModel::toMap() const {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("question"), question},
            {QStringLiteral("answer"), answer},
            {QStringLiteral("category"), category}};
}
