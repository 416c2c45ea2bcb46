#pragma once

#include "BVCore/Json/Json.h"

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

} // namespace bv
