#include <gtest/gtest.h>

#include <QTimeZone>
#include <stdexcept>

#include "core/storage/stored_date_time.h"

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

TEST(StoredDateTimeTest, MillisecondsRoundDownBeforeTheEpoch) {
    // One millisecond before the epoch is -1, not 0 as truncating seconds would give.
    EXPECT_EQ(StoredDateTime::toMilliseconds(utc(1969, 12, 31, 23, 59, 59, 999)), -1);
    EXPECT_EQ(StoredDateTime::toMilliseconds(utc(1969, 12, 31, 23, 59, 58, 500)), -1500);
    EXPECT_EQ(StoredDateTime::toMilliseconds(utc(1900, 1, 1, 0, 0, 0, 1)), -2208988799999LL);
    EXPECT_EQ(StoredDateTime::toMilliseconds(utc(1970, 1, 1, 0, 0, 0, 1)), 1);
}

TEST(StoredDateTimeTest, MillisecondsReadBackAsTheSameLocalInstant) {
    for (const qint64 ms : {qint64{-1500}, qint64{-1}, qint64{0}, qint64{1'700'000'000'123}}) {
        const std::optional<QDateTime> read = StoredDateTime::fromMilliseconds(ms);
        ASSERT_TRUE(read.has_value()) << ms;
        EXPECT_EQ(read->timeSpec(), Qt::LocalTime);
        EXPECT_EQ(read->toMSecsSinceEpoch(), ms);
    }
    EXPECT_FALSE(StoredDateTime::fromMilliseconds(StoredDateTime::kMaxMilliseconds + 1));
    EXPECT_FALSE(StoredDateTime::fromMilliseconds(-StoredDateTime::kMaxMilliseconds - 1));
}

TEST(StoredDateTimeTest, InvalidDateTimesAreRefusedForWriting) {
    EXPECT_THROW(StoredDateTime::toMilliseconds(QDateTime()), std::invalid_argument);
    EXPECT_THROW(StoredDateTime::toIso8601(QDateTime()), std::invalid_argument);
}

TEST(StoredDateTimeTest, IsoTextIsTheLocalTimeWithMillisecondsAndNoZone) {
    const QDateTime local(QDate(2024, 3, 5), QTime(7, 8, 9, 45), Qt::LocalTime);
    EXPECT_EQ(StoredDateTime::toIso8601(local), QStringLiteral("2024-03-05T07:08:09.045"));
    // A UTC value is written as its local time.
    const QDateTime inUtc = local.toUTC();
    EXPECT_EQ(StoredDateTime::toIso8601(inUtc), QStringLiteral("2024-03-05T07:08:09.045"));
    const QDateTime farFuture(QDate(12345, 1, 2), QTime(0, 0), Qt::LocalTime);
    EXPECT_EQ(StoredDateTime::toIso8601(farFuture), QStringLiteral("+012345-01-02T00:00:00.000"));
}

TEST(StoredDateTimeTest, IsoTextRoundTrips) {
    for (const qint64 ms : {qint64{-86'400'001}, qint64{0}, qint64{1'700'000'000'007}}) {
        const QDateTime value = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
        const auto read = StoredDateTime::fromIso8601(StoredDateTime::toIso8601(value));
        ASSERT_TRUE(read.has_value()) << ms;
        EXPECT_EQ(*read, value);
    }
}

struct IsoCase {
    const char* text;
    // Expected instant, or none when the text must be refused.
    std::optional<QDateTime> expected;
};

QDateTime local(int y, int mo, int d, int h, int mi, int s, int ms) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

TEST(StoredDateTimeTest, IsoParserAcceptsGeneralForms) {
    const IsoCase cases[] = {
        {"2024-03-05T07:08:09.045", local(2024, 3, 5, 7, 8, 9, 45)},
        {"2024-03-05T07:08:09.045123", local(2024, 3, 5, 7, 8, 9, 45)},
        {"2024-03-05T07:08:09.5", local(2024, 3, 5, 7, 8, 9, 500)},
        {"2024-03-05 07:08:09", local(2024, 3, 5, 7, 8, 9, 0)},
        {"2024-03-05T07:08", local(2024, 3, 5, 7, 8, 0, 0)},
        {"2024-03-05", local(2024, 3, 5, 0, 0, 0, 0)},
        {"20240305T070809", local(2024, 3, 5, 7, 8, 9, 0)},
        {"2024-03-05T07:08:09.045Z", utc(2024, 3, 5, 7, 8, 9, 45)},
        {"2024-03-05T07:08:09.045123Z", utc(2024, 3, 5, 7, 8, 9, 45)},
        {"2024-03-05T07:08:09+02:00", utc(2024, 3, 5, 5, 8, 9, 0)},
        {"2024-03-05T07:08:09-0130", utc(2024, 3, 5, 8, 38, 9, 0)},
        // Sub-millisecond digits are dropped, which rounds down before the epoch too.
        {"1969-12-31T23:59:59.9999Z", utc(1969, 12, 31, 23, 59, 59, 999)},
        {"+012345-01-02T00:00:00.000", local(12345, 1, 2, 0, 0, 0, 0)},
        {"", std::nullopt},
        {"not a date", std::nullopt},
        {"2024-02-30T00:00:00.000", std::nullopt},
        {"2024-13-01T00:00:00.000", std::nullopt},
        {"2024-03-05T25:00:00.000", std::nullopt},
        {"2024-03-05T07:61:00.000", std::nullopt},
        {"2024-03-05T07:08:09+25:00", std::nullopt},
        {"2024-03-05T07:08:09 UTC", std::nullopt},
        {" 2024-03-05", std::nullopt},
    };
    for (const IsoCase& c : cases) {
        const std::optional<QDateTime> read =
            StoredDateTime::fromIso8601(QString::fromLatin1(c.text));
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(read->toMSecsSinceEpoch(), c.expected->toMSecsSinceEpoch()) << c.text;
            EXPECT_EQ(read->timeSpec(), Qt::LocalTime) << c.text;
        }
    }
}

}  // namespace
