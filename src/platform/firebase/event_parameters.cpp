#include "platform/firebase/event_parameters.h"

#include <QStringList>

namespace platform {

QString variantText(const QVariant& value) {
    if (value.isNull()) {
        return QStringLiteral("null");
    }
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QMetaType::QVariantList:
        case QMetaType::QStringList: {
            QStringList items;
            for (const QVariant& item : value.toList()) {
                items.append(variantText(item));
            }
            return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash: {
            QStringList items;
            const QVariantMap map = value.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                items.append(it.key() + QStringLiteral(": ") + variantText(it.value()));
            }
            return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
        }
        default:
            break;
    }
    if (value.canConvert<QString>()) {
        return value.toString();
    }
    return QStringLiteral("<%1>").arg(QString::fromLatin1(value.typeName()));
}

QString formatEventParameters(const std::optional<EventParameters>& parameters) {
    if (!parameters) {
        return QStringLiteral("null");
    }
    QStringList items;
    for (const auto& [name, value] : *parameters) {
        items.append(name + QStringLiteral(": ") + variantText(value));
    }
    return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace platform
