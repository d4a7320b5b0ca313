#include "core/storage/stored_date_time.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cstdlib>
#include <stdexcept>

namespace {

// Qt counts years without a year 0 (year -1 is 1 BC); ISO 8601 has year 0.
int isoYearFromQt(int year) {
    return year > 0 ? year : year + 1;
}
int qtYearFromIso(int year) {
    return year > 0 ? year : year - 1;
}

QString formatIsoYear(int isoYear) {
    if (isoYear >= 0 && isoYear <= 9999) {
        return QString::number(isoYear).rightJustified(4, u'0');
    }
    if (isoYear >= -9999 && isoYear < 0) {
        return u'-' + QString::number(-isoYear).rightJustified(4, u'0');
    }
    const QChar sign = isoYear < 0 ? u'-' : u'+';
    return sign + QString::number(std::abs(qint64{isoYear})).rightJustified(6, u'0');
}

const QRegularExpression& isoPattern() {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    return pattern;
}

}  // namespace

qint64 StoredDateTime::toMilliseconds(const QDateTime& dateTime) {
    if (!dateTime.isValid()) {
        throw std::invalid_argument("Cannot store an invalid date-time.");
    }
    // QDateTime holds whole milliseconds, so its count is already the floor.
    return dateTime.toMSecsSinceEpoch();
}

std::optional<QDateTime> StoredDateTime::fromMilliseconds(qint64 milliseconds) {
    if (milliseconds > kMaxMilliseconds || milliseconds < -kMaxMilliseconds) {
        return std::nullopt;
    }
    QDateTime result = QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
    if (!result.isValid()) {
        return std::nullopt;
    }
    return result;
}

QString StoredDateTime::toIso8601(const QDateTime& dateTime) {
    if (!dateTime.isValid()) {
        throw std::invalid_argument("Cannot store an invalid date-time.");
    }
    const QDateTime local = dateTime.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    // Microsecond digits would follow only when non-zero; QDateTime has none.
    return formatIsoYear(isoYearFromQt(date.year())) +
           QStringLiteral("-%1-%2T%3:%4:%5.%6")
               .arg(date.month(), 2, 10, QLatin1Char('0'))
               .arg(date.day(), 2, 10, QLatin1Char('0'))
               .arg(time.hour(), 2, 10, QLatin1Char('0'))
               .arg(time.minute(), 2, 10, QLatin1Char('0'))
               .arg(time.second(), 2, 10, QLatin1Char('0'))
               .arg(time.msec(), 3, 10, QLatin1Char('0'));
}

std::optional<QDateTime> StoredDateTime::fromIso8601(const QString& text) {
    const QRegularExpressionMatch match = isoPattern().match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int isoYear = match.captured(1).toInt();
    const QDate date(qtYearFromIso(isoYear), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid()) {
        return std::nullopt;
    }
    int milliseconds = 0;
    const QString fraction = match.captured(7);
    if (!fraction.isEmpty()) {
        milliseconds = fraction.left(3).leftJustified(3, u'0').toInt();
    }
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.captured(6).toInt(), milliseconds);
    if (!time.isValid()) {
        return std::nullopt;
    }

    QDateTime result;
    if (match.captured(8).isEmpty()) {
        result = QDateTime(date, time, Qt::LocalTime);
    } else {
        int offsetSeconds = 0;
        if (!match.captured(9).isEmpty()) {
            const int hours = match.captured(10).toInt();
            const int minutes = match.captured(11).toInt();
            if (hours > 23 || minutes > 59) {
                return std::nullopt;
            }
            offsetSeconds = (hours * 60 + minutes) * 60;
            if (match.captured(9) == u"-") {
                offsetSeconds = -offsetSeconds;
            }
        }
        result = QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds).toLocalTime();
    }
    if (!result.isValid()) {
        return std::nullopt;
    }
    const qint64 milliseconds64 = result.toMSecsSinceEpoch();
    if (milliseconds64 > kMaxMilliseconds || milliseconds64 < -kMaxMilliseconds) {
        return std::nullopt;
    }
    return result;
}
