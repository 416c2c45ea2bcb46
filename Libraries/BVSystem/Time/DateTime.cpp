/*
 * Does the calendar arithmetic of DateTime by way of a day count since 1970. A shift adds its
 * amount to the count or to the milliseconds of the day and then rebuilds the fields, so values
 * out of range carry over. Time shifts pass whole days on to shiftDate.
 */
#include "BVSystem/Time/DateTime.h"

#include <chrono>
#include <ctime>

namespace bv {
namespace {

// The calendar repeats after 400 years. Taking these eras out keeps every year within the range of std::chrono.
constexpr int64_t YearsPerEra = 400;
// 400 * 365 days and 97 leap days.
constexpr int64_t DaysPerEra = 146'097;

// Rounds down where the language rounds towards zero, so -1 ms falls on day -1 and not on day 0.
// The divisor must be positive.
constexpr int64_t floorDivide(int64_t value, int64_t divisor)
{
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

constexpr int64_t floorRemainder(int64_t value, int64_t divisor)
{
    return (value % divisor + divisor) % divisor;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second),
      m_millisecond(millisecond)
{}

DateTime DateTime::current(bool local)
{
    return fromMsec(msSinceEpoch(), local);
}

DateTime DateTime::fromMsec(int64_t msec, bool local)
{
    DateTime result(1970, 1, 1, 0, 0, 0, 0);
    result.shiftTime(msec);
    // The offset is looked up for the moment in UTC, before the fields turn local.
    if (local)
        result.shiftTime(utcOffsetMsec(msec));
    return result;
}

int64_t DateTime::msSinceEpoch()
{
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()).time_since_epoch().count();
}

int64_t DateTime::utcOffsetMsec(int64_t msec)
{
    const std::time_t seconds = floorDivide(msec, MsecPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Whole minutes, as time stamps write it: zones of the 19th century are off by seconds too.
    return local.tm_gmtoff / 60 * MsecPerMinute;
}

bool DateTime::isLeapYear() const
{
    return (m_year % 4 == 0 && m_year % 100 != 0) || m_year % 400 == 0;
}

bool DateTime::isValid() const
{
    const auto within = [](int value, int first, int last) { return value >= first && value <= last; };
    // The month must be checked first, because daysInMonth uses it as an index.
    return within(m_month, 1, 12) && within(m_day, 1, daysInMonth()) && within(m_hour, 0, 23) &&
           within(m_minute, 0, 59) && within(m_second, 0, 59) && within(m_millisecond, 0, 999);
}

int DateTime::daysInMonth() const
{
    static constexpr int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m_month == 2 && isLeapYear() ? 29 : mdays[m_month - 1];
}

int64_t DateTime::daysSinceEpoch() const
{
    // Months outside 1 to 12 carry into the year: month 14 of 2023 is February 2024, and month 0
    // of 2024 is December 2023.
    const int64_t year = m_year + floorDivide(m_month - 1, 12);
    const auto month = static_cast<int>(floorRemainder(m_month - 1, 12)) + 1;
    const std::chrono::sys_days first = std::chrono::year(static_cast<int>(year % YearsPerEra)) / month / 1;
    // Quotient and remainder both round towards zero, so they fit together for negative years too.
    // The day is merely added and may exceed its month.
    return year / YearsPerEra * DaysPerEra + first.time_since_epoch().count() + m_day - 1;
}

int64_t DateTime::msecOfDay() const
{
    return m_hour * MsecPerHour + m_minute * MsecPerMinute + m_second * MsecPerSecond + m_millisecond;
}

void DateTime::shiftDate(int months, int64_t days)
{
    // The month may leave its range here, as daysSinceEpoch carries it. 31 January 2024 plus one
    // month counts 30 days from 1 February and gives 2 March.
    m_month += months;
    days += daysSinceEpoch();

    // The remainder stays within one era of 1970; the next line adds the eras back as years.
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days % DaysPerEra))};
    m_year = static_cast<int>(days / DaysPerEra * YearsPerEra) + static_cast<int>(date.year());
    m_month = static_cast<int>(static_cast<unsigned>(date.month()));
    m_day = static_cast<int>(static_cast<unsigned>(date.day()));
}

void DateTime::shiftTime(int64_t msec)
{
    msec += msecOfDay();
    const int64_t time = floorRemainder(msec, MsecPerDay);
    m_hour = static_cast<int>(time / MsecPerHour);
    m_minute = static_cast<int>(time / MsecPerMinute % 60);
    m_second = static_cast<int>(time / MsecPerSecond % 60);
    m_millisecond = static_cast<int>(time % MsecPerSecond);
    // The time is stored first, and what lies outside the day moves the date: -1 ms from midnight
    // gives 23:59:59.999 and a shift of -1 day.
    shiftDate(0, floorDivide(msec, MsecPerDay));
}

} // namespace bv
