/*
 * Tests the arithmetic, the text formats and the durations of DateTime, mostly through tables of
 * input and expected result. Local time is compared with the C library over random instants and
 * pinned at one change of the clocks. Tests that need a time zone set TZ for the whole process and
 * call tzset, and they do not put the old zone back, so a test that depends on the zone must set
 * its own.
 */
#include "BVSystem/Time/DateTime.h"

#include <gmock/gmock.h>

#include <ctime>
#include <random>

namespace bv {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(DateTime, ArithmeticCarriesIntoLargerFields)
{
    // 31 January plus a month would be 31 February, which in the 29 days of February 2024 carries
    // to 2 March. 1900 is no leap year but -100,000 is, being divisible by 400. Adding a year to
    // 29 February does not carry: the result equals 29 February 2025, which is not a valid date.
    const struct {
        DateTime start;
        void (DateTime::*change)(int);
        int amount;
        DateTime expected;
    } cases[] = {
        {{2024, 1, 31, 0, 0, 0, 0}, &DateTime::addMonths, 1, {2024, 3, 2, 0, 0, 0, 0}},
        {{2024, 1, 15, 0, 0, 0, 0}, &DateTime::removeMonths, 13, {2022, 12, 15, 0, 0, 0, 0}},
        {{1900, 3, 1, 5, 0, 0, 0}, &DateTime::removeDays, 1, {1900, 2, 28, 5, 0, 0, 0}},
        {{-100'000, 3, 1, 0, 0, 0, 0}, &DateTime::removeDays, 1, {-100'000, 2, 29, 0, 0, 0, 0}},
        {{2024, 1, 1, 0, 0, 0, 0}, &DateTime::addMilliseconds, -1, {2023, 12, 31, 23, 59, 59, 999}},
        {{2023, 12, 31, 23, 0, 0, 0}, &DateTime::addHours, 25, {2024, 1, 2, 0, 0, 0, 0}},
        {{1970, 1, 1, 0, 0, 1, 0}, &DateTime::addSeconds, INT_MAX, {2038, 1, 19, 3, 14, 8, 0}},
        {{2024, 2, 29, 0, 0, 0, 0}, &DateTime::addYears, 1, {2025, 2, 29, 0, 0, 0, 0}},
    };
    // The binding copies each row, because the change works in place and the table is const.
    for (auto [time, change, amount, expected] : cases) {
        (time.*change)(amount);
        EXPECT_EQ(time, expected) << expected.getYear();
    }
    EXPECT_FALSE(DateTime(2025, 2, 29, 0, 0, 0, 0).isValid());
    EXPECT_FALSE(DateTime().isValid());
    // Carried over, 30 February 2024 would be 1 March and the two would be equal, so the order
    // must go without carrying.
    EXPECT_LT(DateTime(2024, 2, 30, 0, 0, 0, 0), DateTime(2024, 3, 1, 0, 0, 0, 0));
}

TEST(DateTime, LocalStampsAgreeWithTheCLibraryAndReadBack)
{
    // The fixed seed repeats the same instants on each run, so a failure can be reproduced.
    std::mt19937_64 random(2);
    // St. John's and Kolkata have offsets with half hours, one behind UTC and one ahead, which
    // exercises the minutes and the sign.
    for (const char* zone : {"Europe/Berlin", "America/St_Johns", "Asia/Kolkata", "UTC"}) {
        setenv("TZ", zone, 1);
        // localtime_r need not look at TZ by itself, so the new zone is loaded explicitly.
        tzset();
        for (int i = 0; i < 500; ++i) {
            // The range runs from the end of 1950 to 2096. Instants before 1970 matter, since a
            // second of -1 gives -975 milliseconds, which must still be written with .025.
            const std::time_t seconds = std::uniform_int_distribution<int64_t>(-600'000'000, 4'000'000'000)(random);
            std::tm fields{};
            char expected[40];
            std::strftime(expected, sizeof expected, "%FT%T.025%z", localtime_r(&seconds, &fields));

            const std::string text = DateTime::timestampFromMsec(seconds * 1000 + 25, DateTime::RFC3339Local);
            // strftime writes the offset as +0100; index 26 lies behind its hours, after 19
            // characters of date and time, 4 of fraction and 3 of sign and hours.
            ASSERT_EQ(text, std::string(expected).insert(26, ":"));
            ASSERT_EQ(DateTime::timestampToMsec(text, DateTime::RFC3339Local), seconds * 1000 + 25);
        }
    }
}

TEST(DateTime, OffsetFollowsDaylightSavingTime)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // This is 01:00 UTC on 31 March 2024, when Berlin's clocks jump from 02:00 to 03:00. One
    // millisecond earlier the offset is still +01:00.
    constexpr int64_t Change = 1'711'846'800'000;
    EXPECT_EQ(DateTime::timestampFromMsec(Change - 1, DateTime::RFC3339Local), "2024-03-31T01:59:59.999+01:00");
    EXPECT_EQ(DateTime::timestampFromMsec(Change, DateTime::SimpleLocal), "2024-03-31 03:00:00.000");
    EXPECT_EQ(DateTime::timestampFromMsec(Change, DateTime::SimpleUTC), "2024-03-31 01:00:00.000");
    EXPECT_EQ(DateTime::timestampFromMsec(Change, DateTime::RFC3339UTC), "2024-03-31T01:00:00.000Z");
}

TEST(DateTime, ReadsShortFractionsAsFractions)
{
    const std::pair<const char*, int64_t> cases[] = {{"", 1000}, {".5", 1500}, {".25Z", 1250}, {".123456", 1123}};
    for (const auto& [fraction, msec] : cases)
        EXPECT_EQ(DateTime::timestampToMsec(std::string("1970-01-01 00:00:01") + fraction, DateTime::SimpleLocal),
                  msec);
}

TEST(DateTime, NamesWhatItCannotRead)
{
    // The exact texts are part of the contract. RFC3339Local refuses ".5" because it wants three
    // digits or none, and Duration is a format that timestampToMsec does not take.
    const std::tuple<const char*, DateTime::DateFormat, const char*> cases[] = {
        {"2024", DateTime::SimpleUTC, "Failed to parse timestamp"},
        {"2024-13-01T00:00:00Z", DateTime::RFC3339UTC, "Failed to parse timestamp"},
        {"2024-01-01 00:00:00.x", DateTime::SimpleUTC, "invalid stoi argument"},
        {"1970-01-01T00:00:00.5Z", DateTime::RFC3339Local, "Invalid RFC3339 timestamp: 1970-01-01T00:00:00.5Z"},
        {"x", DateTime::Msec, "invalid stoll argument"},
        {"99999999999999999999", DateTime::Msec, "stoll argument out of range"},
        {"1:30", DateTime::Duration, "Unknown DateFormat"},
    };
    // The cases throw different types, so they are caught through their common base
    // std::exception.
    for (const auto& [text, format, message] : cases)
        EXPECT_THAT([&] { DateTime::timestampToMsec(text, format); }, ThrowsMessage<std::exception>(StrEq(message)));
}

TEST(DateTime, DetectsFormatsStrictly)
{
    // The refused rows each miss by one detail: 29 February outside a leap year, no milliseconds,
    // a zone hour of 24, too few digits for a millisecond count, and no text.
    const std::pair<const char*, std::optional<DateTime::DateFormat>> cases[] = {
        {"2024-02-29 12:00:00.000", DateTime::SimpleLocal},
        {"2024-01-01T00:00:00.000Z", DateTime::RFC3339UTC},
        {"2024-01-01T00:00:00.000+02:00", DateTime::RFC3339Local},
        {"1700000000000", DateTime::Msec},
        {"1:30", DateTime::Duration},
        {"2023-02-29 12:00:00.000", {}},
        {"2024-02-29 12:00:00", {}},
        {"2024-01-01T00:00:00.000+24:00", {}},
        {"12345", {}},
        {"", {}},
    };
    for (const auto& [text, format] : cases)
        EXPECT_EQ(DateTime::detectDateTimeFormat(text), format) << text;
}

TEST(Duration, SignAppliesToTheWholeText)
{
    // The minus covers the minutes and the seconds: "-1:30" is -(60,000 + 30,000), not -60,000 +
    // 30,000.
    const std::pair<const char*, int64_t> cases[] = {
        {"1:02:03:04.5", 93'784'500}, {"-1:30", -90'000}, {"-0:30.25", -30'250}};
    for (const auto& [text, msec] : cases)
        EXPECT_EQ(DateTime::durationToMsec(text), msec) << text;
    // In order: no colon, five fields, an empty first field, a point without digits, a fraction
    // outside the seconds, two signs, and a product beyond 64 bits.
    for (const char* text : {"30", "1:2:3:4:5", ":30", "1:30.", "1.5:30", "--1:30", "9999999999999999:00"})
        EXPECT_THROW(DateTime::durationToMsec(text), std::runtime_error) << text;
}

TEST(Duration, IsWrittenFromItsLargestUnitDown)
{
    // 90,061,001 is 86,400,000 + 3,600,000 + 60,000 + 1,001. INT64_MIN is there because its
    // magnitude has no positive int64_t.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 seconds"},
        {1050, "1.050 seconds"},
        {-61'000, "-1 minute 1 second"},
        {3'600'000, "1 hour 0 minutes 0 seconds"},
        {90'061'001, "1 day 1 hour 1 minute 1.001 seconds"},
        {INT64_MIN, "-106751991167 days 7 hours 12 minutes 55.808 seconds"},
    };
    for (const auto& [msec, text] : cases)
        EXPECT_EQ(DateTime::intervalToString(msec), text);
}

} // namespace
} // namespace bv
