#pragma once

#include "BVCore/Export.h"

#include <chrono>
#include <string>

/// Times and durations as texts for the user.
class BV_CORE_EXPORT TimeFormatter {
public:
    TimeFormatter() = delete;

    /// Local time as "Wed Jan 02 02:03:55 1980", followed by a line feed.
    static std::string createCurrentDateTimeString();

    /// "1.02.03.004 h", "1.01.000 min" or "0.250 s", without a sign.
    static std::string formatDuration(std::chrono::nanoseconds duration);

    /// A whole number of the largest unit that fits: "250 ms", "59 s", "3 min" or "2 h".
    static std::string formatDuration(std::chrono::steady_clock::time_point start,
                                      std::chrono::steady_clock::time_point end);
};
