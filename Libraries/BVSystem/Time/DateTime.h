#pragma once

#include "BVSystem/Export.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace bv {

/// A Gregorian date and time without a zone, and the system's clock and time stamp texts.
///
/// Time stamps travel as milliseconds since 1970-01-01T00:00:00Z. Constructors and setters store what they are given;
/// adding and removing carry into the larger fields, so 31 January plus one month lies in March.
class BV_SYSTEM_EXPORT DateTime {
public:
    enum DateFormat : int {
        SimpleLocal,  ///< "2024-01-31 13:45:00.250" in local time
        SimpleUTC,    ///< the same in UTC
        RFC3339UTC,   ///< "2024-01-31T13:45:00.250Z"
        RFC3339Local, ///< "2024-01-31T14:45:00.250+01:00"
        Msec,         ///< "1706708700250"
        Duration,     ///< "[[D:]H:]M:S[.fff]": no point in time, read by durationToMsec
    };

    DateTime() = default;
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond);

    static DateTime current(bool local);
    static DateTime fromMsec(int64_t msec, bool local);
    static int64_t msSinceEpoch();

    /// Both throw std::invalid_argument for the format Duration.
    static std::string currentTimestamp(DateFormat format);
    static std::string timestampFromMsec(int64_t msec, DateFormat format);

    /// Reads both simple formats as UTC. Throws a standard exception for a text that it cannot read.
    static int64_t timestampToMsec(const std::string& text, DateFormat format);

    /// Stricter than timestampToMsec: the date must exist, and the fraction must have three digits.
    static bool isValidTimestamp(const std::string& text, DateFormat format);
    static std::optional<DateFormat> detectDateTimeFormat(const std::string& text);

    /// A leading minus sign applies to the whole duration. Throws std::runtime_error for any other text.
    static int64_t durationToMsec(const std::string& text);

    /// In words: "1 hour 0 minutes 2.500 seconds".
    static std::string intervalToString(int64_t msec);

    int getYear() const { return m_year; }
    int getMonth() const { return m_month; }
    int getDay() const { return m_day; }
    int getHour() const { return m_hour; }
    int getMinute() const { return m_minute; }
    int getSecond() const { return m_second; }
    int getMillisecond() const { return m_millisecond; }

    void setYear(int year) { m_year = year; }
    void setMonth(int month) { m_month = month; }
    void setDay(int day) { m_day = day; }
    void setHour(int hour) { m_hour = hour; }
    void setMinute(int minute) { m_minute = minute; }
    void setSecond(int second) { m_second = second; }
    void setMillisecond(int millisecond) { m_millisecond = millisecond; }

    /// Changes the year alone, so 29 February can become a date that is not valid.
    void addYears(int years) { m_year += years; }
    void addMonths(int months) { shiftDate(months, 0); }
    void addDays(int days) { shiftDate(0, days); }
    void addHours(int hours) { shiftTime(hours * MsecPerHour); }
    void addMinutes(int minutes) { shiftTime(minutes * MsecPerMinute); }
    void addSeconds(int seconds) { shiftTime(seconds * MsecPerSecond); }
    void addMilliseconds(int milliseconds) { shiftTime(milliseconds); }

    void removeYears(int years) { addYears(-years); }
    void removeMonths(int months) { addMonths(-months); }
    void removeDays(int days) { addDays(-days); }
    void removeHours(int hours) { addHours(-hours); }
    void removeMinutes(int minutes) { addMinutes(-minutes); }
    void removeSeconds(int seconds) { addSeconds(-seconds); }
    void removeMilliseconds(int milliseconds) { addMilliseconds(-milliseconds); }

    bool isLeapYear() const;
    bool isValid() const;

    /// Field by field, without carrying first.
    auto operator<=>(const DateTime&) const = default;

private:
    static constexpr int64_t MsecPerSecond = 1000;
    static constexpr int64_t MsecPerMinute = 60 * MsecPerSecond;
    static constexpr int64_t MsecPerHour = 60 * MsecPerMinute;
    static constexpr int64_t MsecPerDay = 24 * MsecPerHour;

    static int64_t utcOffsetMsec(int64_t msec);
    static std::optional<int64_t> parseDuration(std::string_view text);

    int daysInMonth() const;
    int64_t daysSinceEpoch() const;
    int64_t msecOfDay() const;
    /// The moment that the fields denote in UTC.
    int64_t toMsec() const { return daysSinceEpoch() * MsecPerDay + msecOfDay(); }

    void shiftDate(int months, int64_t days);
    void shiftTime(int64_t msec);

    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_millisecond = 0;
};

} // namespace bv
