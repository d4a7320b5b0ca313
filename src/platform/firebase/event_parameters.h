#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace platform {

// Parameters of an analytics event, in the order the caller gave them. Once cleaned, every value
// is an integer (qint64), a double or a text.
using EventParameters = QList<std::pair<QString, QVariant>>;

// Text form of a value: texts as they are, numbers in their shortest form, true/false, lists as
// "[a, b]", maps as "{k: v}", null as "null".
QString variantText(const QVariant& value);

// "{name: value, ...}" for the developer log; "null" when absent.
QString formatEventParameters(const std::optional<EventParameters>& parameters);

}  // namespace platform
