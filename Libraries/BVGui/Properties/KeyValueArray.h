#pragma once

#include "BVCore/Json/Json.h"

#include <type_traits>

namespace bv {

/// Writes a map of texts as `[{"Key": ..., "Value": ...}, ...]`.
template <typename Map>
void writeKeyValueArray(json::Writer& writer, std::string_view name, const Map& map)
{
    writer.addObjects(name, map, [](json::Writer& entry, const auto& pair) {
        entry.add("Key", pair.first).add("Value", pair.second);
    });
}

/// A key that occurs twice keeps its later value.
template <typename Map>
Map readKeyValueArray(const ConstJsonObject& object, std::string_view name)
{
    Map map;
    for (const ConstJsonObject& entry : json::getObjectVector(object, name)) {
        const std::string key = json::getString(entry, "Key");
        map[key] = json::getString(entry, "Value");
    }
    return map;
}

/// The form of such a map in a description's table.
inline constexpr auto writeKeyValueMember = [](json::Writer& writer, const char* key, const auto& map) {
    writeKeyValueArray(writer, key, map);
};
inline constexpr auto readKeyValueMember = [](const ConstJsonObject& object, const char* key, auto& map) {
    map = readKeyValueArray<std::remove_cvref_t<decltype(map)>>(object, key);
};

} // namespace bv
