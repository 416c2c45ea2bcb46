/*
 * Stores a request's headers and takes its target apart for lookups. Headers go under lower-case
 * names as they are added, while the path and the query are split from `target` anew at each call.
 * Query names and values are decoded, but path segments keep their percent escapes.
 */
#include "Bravine/Http/Request.h"

#include "Bravine/Text/Characters.h"

#include <charconv>

namespace bv::host {
namespace {

std::string decodeFormText(std::string_view text)
{
    std::string decoded;
    for (size_t position = 0; position < text.size(); ++position) {
        unsigned char byte = text[position] == '+' ? ' ' : text[position];
        if (byte == '%' && position + 2 < text.size()) {
            const char* const digits = &text[position + 1];
            // Parsing stops at the first character that is no hex digit. For "%4g" it has stored 4
            // in `byte` by then, so the "%" is put back and "4g" follows as plain text.
            if (std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2)
                position += 2;
            else
                byte = '%';
        }
        decoded += static_cast<char>(byte);
    }
    return decoded;
}

} // namespace

void Request::addHeader(std::string_view name, std::string_view value)
{
    const auto [entry, isNew] = headers.try_emplace(toLowerCase(name), value);
    if (!isNew)
        entry->second.append(", ").append(value);
}

std::optional<std::string_view> Request::findHeader(std::string_view lowerCaseName) const
{
    const auto entry = headers.find(lowerCaseName);
    return entry == headers.end() ? std::nullopt : std::optional<std::string_view>(entry->second);
}

// The segments are views into `target`, which must outlive them unchanged.
std::vector<std::string_view> Request::getPathSegments() const
{
    std::vector<std::string_view> segments = split(std::string_view(target).substr(0, target.find('?')), '/');

    // Before the path stands nothing, or, from a proxy, "scheme://host".
    const bool hasHost = segments.size() >= 3 && segments.front().ends_with(':');
    segments.erase(segments.begin(), segments.begin() + (hasHost ? 3 : segments.front().empty()));
    if (!segments.empty() && segments.back().empty())
        segments.pop_back();
    return segments;
}

std::vector<std::string> Request::getQueryValues(std::string_view name) const
{
    std::vector<std::string> values;
    const size_t mark = target.find('?');
    if (mark == std::string::npos)
        return values;

    for (const std::string_view parameter : split(std::string_view(target).substr(mark + 1), '&')) {
        const size_t equals = parameter.find('=');
        // Names are compared after decoding. Asked for "a", the query "a=1&a=2&a" gives "1", "2"
        // and an empty value.
        if (decodeFormText(parameter.substr(0, equals)) == name)
            values.push_back(equals == std::string_view::npos ? "" : decodeFormText(parameter.substr(equals + 1)));
    }
    return values;
}

} // namespace bv::host
