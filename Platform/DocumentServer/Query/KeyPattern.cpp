/*
 * Parses a pattern of paths and directions, and turns documents into byte strings that order them
 * by it. Both kinds of key start by gathering a path's values as sorted, distinct keys. An index
 * key then combines one value of each field, with one key per element where a field has several,
 * while a sort key takes a single value per field. Directions affect sort keys alone.
 */
#include "DocumentServer/Query/KeyPattern.h"

#include "DocumentServer/Bson/OrderKey.h"
#include "DocumentServer/Runtime/Error.h"

#include <algorithm>

namespace bv::docserver {

namespace {

constexpr size_t maxIndexBytesPerDocument = 4 * maxDocumentSize;

/// Replaces `keys` by the sorted, different keys of the values at the path, with arrays taken apart. Never empty.
void collectKeys(Document document, const FieldPath& path, std::vector<std::string>& keys)
{
    keys.clear();
    path.anyValue(document.asValue(), [&](const Value& value) {
        if (value.type != Type::Array)
            keys.push_back(keyOf(value));
        else if (value.getContent().isEmpty())
            keys.push_back({static_cast<char>(Rank::EmptyArrayField)});
        else
            for (const Member& element : value.getContent())
                keys.push_back(keyOf(element.value));
        return false;
    });

    if (keys.empty()) {
        // A path without values still yields the key of an empty value, so callers may use the
        // first and last entry unchecked.
        keys.push_back(keyOf({}));
    } else if (keys.size() > 1) {
        std::ranges::sort(keys);
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    }
}

} // namespace

KeyPattern::KeyPattern(Document pattern)
{
    constexpr size_t maxFields = 32;
    for (const auto& [name, direction] : pattern) {
        // Accepts 1 and -1 in any number type; 0, 2 or a text are refused.
        if (!direction.isNumber() || std::abs(direction.asDouble()) != 1)
            refuse("key direction", direction.describe());
        if (m_fields.size() == maxFields)
            throw Error(codes::BadValue, "A key pattern has too many fields");
        m_fields.push_back({FieldPath::plain(name), direction.asDouble() < 0});
    }
}

void KeyPattern::makeIndexKeys(Document document, std::string_view prefix, std::vector<std::string>& keys) const
{
    // This runs for every stored document and index, so the buffers are kept.
    thread_local std::vector<std::string> values;
    keys.resize(1);
    keys[0] = prefix;

    for (const Field& field : m_fields) {
        collectKeys(document, field.path, values);
        // With {"a": [1, 2], "b": [3, 4]}, "a" makes two keys and "b" then throws. An array such
        // as [5, 5] has one distinct key and counts as a single value.
        if (values.size() > 1 && keys.size() > 1)
            throw Error(codes::CannotIndexParallelArrays, "cannot index parallel arrays at ", field.path.getText());
        // The other fields are repeated for each element of an array.
        if (values.size() * keys[0].size() + keys.size() * values[0].size() > maxIndexBytesPerDocument)
            throw Error(codes::BadValue, "The document's index keys are too large");
        // The one key so far becomes the common start of all. It is copied first, because assign
        // must not be given a reference into the vector it overwrites.
        if (values.size() > 1)
            keys.assign(values.size(), std::string(keys[0]));
        for (size_t index = 0; index < keys.size(); ++index)
            keys[index] += values[values.size() > 1 ? index : 0];
    }
}

std::string KeyPattern::makeSortKey(Document document) const
{
    std::string key;
    std::vector<std::string> values;
    for (const Field& field : m_fields) {
        collectKeys(document, field.path, values);
        // Inverted bytes make greater values sort first. For [2, 7] a descending field uses 7, an
        // ascending one 2.
        if (field.descending)
            for (const char byte : values.back())
                key += static_cast<char>(~byte);
        else
            key += values.front();
    }
    return key;
}

} // namespace bv::docserver
