/*
 * Converts between counts of milliseconds and text, for points in time and for durations. A reader
 * first matches the text against a digit pattern, then takes numbers from fixed positions, so
 * digitsAt depends on a match made before it. Two levels of strictness share these helpers:
 * timestampToMsec throws on a bad start but tolerates some trailing text, while isValidTimestamp
 * wants the exact written form and answers false. detectDateTimeFormat builds on the strict one.
 * Durations are read from the right, smallest unit first, and written from the left, largest unit
 * first.
 */
#include "BVSystem/Time/DateTime.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace bv {
namespace {

// In a pattern "0" stands for any digit.
constexpr std::string_view SimplePattern = "0000-00-00 00:00:00";
constexpr std::string_view Rfc3339Pattern = "0000-00-00T00:00:00";
constexpr std::string_view FractionPattern = ".000";
// Both patterns are 19 characters long with their digits at the same positions, so one set of
// offsets serves either: the fraction starts at index 19 and ends at 23.
constexpr size_t FractionStart = SimplePattern.size();
constexpr size_t FractionEnd = FractionStart + FractionPattern.size();

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

// A text shorter than the pattern gives a shorter substr, and equal is false for ranges of
// different length, so short input needs no check of its own.
bool startsWithPattern(std::string_view text, std::string_view pattern)
{
    return std::ranges::equal(text.substr(0, pattern.size()), pattern,
                              [](char found, char wanted) { return wanted == '0' ? isDigit(found) : found == wanted; });
}

// The whole text must be one number: from_chars skips no blanks and takes no plus sign, and the
// comparison with the end refuses trailing characters. Empty and overflowing input give nullopt.
std::optional<int64_t> readInteger(std::string_view text)
{
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// For digits that a pattern has checked.
int digitsAt(std::string_view text, size_t start, size_t count)
{
    // value() throws if the characters are no number, so a pattern match has to come first.
    return static_cast<int>(readInteger(text.substr(start, count)).value());
}

/// The milliseconds of the digits after a decimal point: "5" is 500.
std::optional<int64_t> readFraction(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    // Digits past the third are cut off, not rounded, and missing ones are filled with zeros: "25"
    // becomes 250 and "123456" becomes 123.
    std::string padded(digits.substr(0, 3));
    padded.resize(3, '0');
    return readInteger(padded);
}

/// The fields of a text that starts with the simple or the RFC 3339 pattern.
DateTime fieldsOf(std::string_view text)
{
    return {digitsAt(text, 0, 4),
            digitsAt(text, 5, 2),
            digitsAt(text, 8, 2),
            digitsAt(text, 11, 2),
            digitsAt(text, 14, 2),
            digitsAt(text, 17, 2),
            0};
}

/// Lets a leap second and a day beyond its month's end pass; they carry over.
DateTime readDateAndTime(std::string_view text, std::string_view pattern)
{
    // Just the start of the text is matched, so what follows the seconds is not refused here.
    if (!startsWithPattern(text, pattern))
        throw std::runtime_error("Failed to parse timestamp");
    DateTime fields = fieldsOf(text);
    if (fields.getMonth() < 1 || fields.getMonth() > 12 || fields.getDay() < 1 || fields.getDay() > 31 ||
        fields.getHour() > 23 || fields.getMinute() > 59 || fields.getSecond() > 60)
        throw std::runtime_error("Failed to parse timestamp");

    // The size must exceed 20, so a lone point at the very end is passed over, while a point
    // followed by something other than a digit reaches the exception below.
    if (text.size() > FractionStart + 1 && text[FractionStart] == '.') {
        const std::string_view rest = text.substr(FractionStart + 1);
        // The digits end at the first other character, so ".25Z" hands over "25" and leaves the
        // zone to the caller.
        const std::optional<int64_t> fraction = readFraction({rest.begin(), std::ranges::find_if_not(rest, isDigit)});
        if (!fraction)
            throw std::invalid_argument("invalid stoi argument");
        fields.setMillisecond(static_cast<int>(*fraction));
    }
    return fields;
}

struct Zone {
    int sign = 1;
    int hours = 0;
    int minutes = 0;
};

/// "Z", "+HH:MM" or "-HH:MM".
std::optional<Zone> readZone(std::string_view text)
{
    if (text == "Z")
        return Zone{};
    // The exact size refuses trailing text. Two digits are the sole demand on hours and minutes,
    // so "+24:00" passes; isValidTimestamp adds the ranges.
    if (text.size() != 6 || !(startsWithPattern(text, "+00:00") || startsWithPattern(text, "-00:00")))
        return std::nullopt;
    return Zone{text[0] == '-' ? -1 : 1, digitsAt(text, 1, 2), digitsAt(text, 4, 2)};
}

/// The zone of an RFC 3339 text whose fraction is absent or has three digits.
Zone zoneOf(std::string_view text)
{
    if (startsWithPattern(text, Rfc3339Pattern)) {
        // The match above guarantees at least 19 characters, without which substr would throw.
        // With ".5Z" there is no three-digit fraction, so readZone sees ".5Z" and the text is
        // refused.
        const bool hasFraction = startsWithPattern(text.substr(FractionStart), FractionPattern);
        if (const std::optional<Zone> zone = readZone(text.substr(hasFraction ? FractionEnd : FractionStart)))
            return *zone;
    }
    throw std::runtime_error("Invalid RFC3339 timestamp: " + std::string(text));
}

int64_t readMsec(const std::string& text)
{
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an older ERANGE would
    // otherwise be taken for this call's.
    errno = 0;
    const int64_t msec = std::strtoll(text.c_str(), &end, 10);
    // An end that has not moved means that no digits were found. Text after the number is ignored.
    if (end == text.c_str())
        throw std::invalid_argument("invalid stoll argument");
    if (errno == ERANGE)
        throw std::out_of_range("stoll argument out of range");
    return msec;
}

bool startsWithValidTime(std::string_view text, std::string_view pattern)
{
    // The order matters: substr throws on a text shorter than 19 characters, and fieldsOf needs
    // digits in place. isValid then refuses dates the pattern lets through, such as 29 February
    // 2023.
    return startsWithPattern(text, pattern) && startsWithPattern(text.substr(FractionStart), FractionPattern) &&
           fieldsOf(text).isValid();
}

std::string writeDateAndTime(const DateTime& time, char separator)
{
    // Seven ints of up to 11 characters, six separators and the terminator come to 84 characters,
    // so even extreme years fit.
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d.%03d", time.getYear(), time.getMonth(),
                  time.getDay(), separator, time.getHour(), time.getMinute(), time.getSecond(), time.getMillisecond());
    return text;
}

std::string writeZone(int minutes)
{
    char text[32];
    // The sign is written apart from the hours, because -30 / 60 is 0 and would lose it: -30 gives
    // "-00:30" and -210 gives "-03:30".
    std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                  std::abs(minutes) % 60);
    return text;
}

std::string writeCount(uint64_t count, const char* unit)
{
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

} // namespace

std::string DateTime::currentTimestamp(DateFormat format)
{
    return timestampFromMsec(msSinceEpoch(), format);
}

std::string DateTime::timestampFromMsec(int64_t msec, DateFormat format)
{
    switch (format) {
    case SimpleLocal:
    case SimpleUTC: return writeDateAndTime(fromMsec(msec, format == SimpleLocal), ' ');
    case RFC3339UTC: return writeDateAndTime(fromMsec(msec, false), 'T') + "Z";
    case RFC3339Local:
        // The offset is looked up for this very instant, not for now, so the text carries the
        // offset in force at that time.
        return writeDateAndTime(fromMsec(msec, true), 'T') +
               writeZone(static_cast<int>(utcOffsetMsec(msec) / MsecPerMinute));
    case Msec: return std::to_string(msec);
    default: throw std::invalid_argument("Unknown DateFormat");
    }
}

int64_t DateTime::timestampToMsec(const std::string& text, DateFormat format)
{
    switch (format) {
    case SimpleLocal:
    case SimpleUTC: return readDateAndTime(text, SimplePattern).toMsec();
    case RFC3339UTC: return readDateAndTime(text, Rfc3339Pattern).toMsec();
    case RFC3339Local: {
        const Zone zone = zoneOf(text);
        // A zone ahead of UTC shows a later clock, so its offset is subtracted: 03:00 at +02:00 is
        // 01:00 UTC.
        return readDateAndTime(text, Rfc3339Pattern).toMsec() -
               zone.sign * (zone.hours * MsecPerHour + zone.minutes * MsecPerMinute);
    }
    case Msec: return readMsec(text);
    default: throw std::invalid_argument("Unknown DateFormat");
    }
}

bool DateTime::isValidTimestamp(const std::string& text, DateFormat format)
{
    // The min keeps substr from throwing on short texts. Their suffix is then empty, and
    // startsWithValidTime refuses them.
    const std::string_view suffix = std::string_view(text).substr(std::min(text.size(), FractionEnd));
    switch (format) {
    case SimpleLocal:
    case SimpleUTC: return suffix.empty() && startsWithValidTime(text, SimplePattern);
    case RFC3339UTC: return suffix == "Z" && startsWithValidTime(text, Rfc3339Pattern);
    case RFC3339Local: {
        const std::optional<Zone> zone = readZone(suffix);
        return zone && zone->hours <= 23 && zone->minutes <= 59 && startsWithValidTime(text, Rfc3339Pattern);
    }
    // The length bounds keep short numbers such as "12345" from passing as timestamps. A minus
    // sign counts as a character.
    case Msec: return text.size() >= 11 && text.size() <= 15 && readInteger(text);
    case Duration: return parseDuration(text).has_value();
    default: return false;
    }
}

std::optional<DateTime::DateFormat> DateTime::detectDateTimeFormat(const std::string& text)
{
    // SimpleLocal and SimpleUTC look the same in text, so such a text is reported as SimpleLocal.
    // Duration and Msec cannot be confused, as a duration needs a colon.
    for (const DateFormat format : {Duration, SimpleLocal, RFC3339UTC, RFC3339Local, Msec}) {
        if (isValidTimestamp(text, format))
            return format;
    }
    return std::nullopt;
}

std::optional<int64_t> DateTime::parseDuration(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const size_t lastColon = text.rfind(':');
    // A colon is required, so "30" is no duration. The second test refuses "--1:30", whose first
    // minus is already gone.
    if (lastColon == std::string_view::npos || text.starts_with('-'))
        return std::nullopt;

    int64_t total = 0;
    // The search starts at the last colon, so a fraction is taken from the seconds alone. In
    // "1.5:30" the point stays in the minutes, where readInteger fails on it.
    if (const size_t point = text.find('.', lastColon); point != std::string_view::npos) {
        const std::optional<int64_t> fraction = readFraction(text.substr(point + 1));
        if (!fraction)
            return std::nullopt;
        total = *fraction;
        text = text.substr(0, point);
    }

    // The sign is applied to each part, not to the first number, since the 0 of "-0:30.25" cannot
    // carry it: -250 and then -30,000 give -30,250.
    if (negative)
        total = -total;
    // Each round takes the rightmost field: "1:02:03:04.5" adds 4,000, 180,000, 7,200,000 and
    // 86,400,000 to the 500 of the fraction, which makes 93,784,500.
    for (const int64_t unit : {MsecPerSecond, MsecPerMinute, MsecPerHour, MsecPerDay}) {
        const size_t colon = text.rfind(':');
        const bool isFirstField = colon == std::string_view::npos;
        const std::optional<int64_t> count = readInteger(isFirstField ? text : text.substr(colon + 1));
        int64_t msec = 0;
        // Both builtins return true on overflow. Multiplying by a negative unit builds the sum
        // downwards, so no negation is needed at the end.
        if (!count || __builtin_mul_overflow(*count, negative ? -unit : unit, &msec) ||
            __builtin_add_overflow(total, msec, &total))
            return std::nullopt;
        if (isFirstField)
            return total;
        text = text.substr(0, colon);
    }
    // Four units are used up and fields are left, as in "1:2:3:4:5".
    return std::nullopt;
}

int64_t DateTime::durationToMsec(const std::string& text)
{
    if (const std::optional<int64_t> msec = parseDuration(text))
        return *msec;
    throw std::runtime_error("Invalid duration format: " + text);
}

std::string DateTime::intervalToString(int64_t msec)
{
    // The negation is done unsigned, because the magnitude of INT64_MIN does not fit into int64_t.
    const uint64_t total = msec < 0 ? -static_cast<uint64_t>(msec) : static_cast<uint64_t>(msec);
    std::string text = msec < 0 ? "-" : "";
    if (total >= MsecPerDay)
        text += writeCount(total / MsecPerDay, "day") + " ";
    // The comparison uses the whole total, not the remainder, so units below the largest one
    // appear even when zero: 3,600,000 gives "1 hour 0 minutes 0 seconds".
    if (total >= MsecPerHour)
        text += writeCount(total / MsecPerHour % 24, "hour") + " ";
    if (total >= MsecPerMinute)
        text += writeCount(total / MsecPerMinute % 60, "minute") + " ";

    const uint64_t seconds = total / MsecPerSecond % 60;
    const uint64_t fraction = total % MsecPerSecond;
    if (fraction == 0)
        return text + writeCount(seconds, "second");
    // Adding 1000 keeps the leading zeros: 50 becomes "1050" and then "050".
    return text + std::to_string(seconds) + "." + std::to_string(1000 + fraction).substr(1) + " seconds";
}

} // namespace bv
