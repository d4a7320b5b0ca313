#include "core/utils/formatters.h"

#include <QLocale>

#include <array>

QString Formatters::formatBytes(qint64 bytes) {
    static constexpr std::array kUnits = {"B", "KB", "MB", "GB", "TB"};
    if (bytes <= 0) {
        return QStringLiteral("0 B");
    }
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    while (value >= 1024 && unit < kUnits.size() - 1) {
        value /= 1024;
        ++unit;
    }
    return QString::number(value, 'f', 1) + u' ' + QLatin1String(kUnits[unit]);
}

QString Formatters::formatDate(const QDateTime& date) {
    static const QLocale kUsEnglish(QLocale::English, QLocale::UnitedStates);
    if (!date.isValid()) {
        return {};
    }
    const QDate local = date.toLocalTime().date();
    // The year as many digits as it has, as the "yMMMd" skeleton gives it.
    return kUsEnglish.toString(local, QStringLiteral("MMM d, ")) + QString::number(local.year());
}

QString Formatters::formatDateTime(const QDateTime& dateTime) {
    static const QLocale kUsEnglish(QLocale::English, QLocale::UnitedStates);
    if (!dateTime.isValid()) {
        return {};
    }
    return formatDate(dateTime) + u' ' +
           kUsEnglish.toString(dateTime.toLocalTime().time(), QStringLiteral("h:mm AP"));
}
