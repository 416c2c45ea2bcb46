/*
 * Writes the current local time and durations as text. The nanosecond overload of formatDuration
 * keeps milliseconds and shows the smaller units too, while the overload for two time points gives
 * one whole number.
 */
#include "BVCore/Text/TimeFormatter.h"

#include "BVCore/Text/String.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace {

// Padding keeps the places readable: 5 milliseconds in three digits become ".005".
std::string field(int64_t value, size_t digits)
{
    return "." + bv::String::fillPrefix(std::to_string(value), digits, '0');
}

} // namespace

std::string TimeFormatter::createCurrentDateTimeString()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);

    std::ostringstream text;
    // The classic locale keeps the names of days and months English, whatever the global locale
    // is.
    text.imbue(std::locale::classic());
    text << std::put_time(&local, "%a %b %d %H:%M:%S %Y\n");
    return text.str();
}

std::string TimeFormatter::formatDuration(std::chrono::nanoseconds duration)
{
    const std::chrono::hh_mm_ss time(std::chrono::duration_cast<std::chrono::milliseconds>(duration));
    const int64_t hours = time.hours().count();
    const int64_t minutes = time.minutes().count();
    const int64_t seconds = time.seconds().count();
    const std::string fraction = field(time.subseconds().count(), 3);
    if (hours > 0)
        return std::to_string(hours) + field(minutes, 2) + field(seconds, 2) + fraction + " h";
    if (minutes > 0)
        return std::to_string(minutes) + field(seconds, 2) + fraction + " min";
    return std::to_string(seconds) + fraction + " s";
}

std::string TimeFormatter::formatDuration(std::chrono::steady_clock::time_point start,
                                          std::chrono::steady_clock::time_point end)
{
    using namespace std::chrono_literals;
    const auto span = end - start;
    // The divisions below cut off the remainder, so 119 s gives "1 min". An end before the start
    // takes this first branch and gives negative milliseconds.
    if (span < 1s)
        return std::to_string(span / 1ms) + " ms";
    if (span < 1min)
        return std::to_string(span / 1s) + " s";
    if (span < 1h)
        return std::to_string(span / 1min) + " min";
    return std::to_string(span / 1h) + " h";
}
