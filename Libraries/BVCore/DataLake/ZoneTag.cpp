/*
 * Maps zone tags to their texts and back, lists them, and finds the zone after a given one.
 * Everything here reads the one table zoneTexts, so a new zone needs an entry there besides its
 * enumerator.
 */
#include "BVCore/DataLake/ZoneTag.h"

#include "BVCore/Text/EnumTexts.h"

#include <stdexcept>

namespace bv {

namespace {

constexpr auto zoneTexts =
    makeEnumTexts<ZoneTag>({{ZoneTag::Raw, "RAW"}, {ZoneTag::Refined, "REFINED"}, {ZoneTag::Compliant, "COMPLIANT"}});

} // namespace

std::string ZoneTagConverter::toString(ZoneTag tag)
{
    return std::string(zoneTexts.findText(tag).value());
}

ZoneTag ZoneTagConverter::toZoneTag(const std::string& text)
{
    if (const auto tag = zoneTexts.findValue(text))
        return *tag;
    throw std::invalid_argument("Unknown zone tag \"" + text + "\"");
}

std::list<ZoneTag> ZoneTagConverter::getAllZoneTags()
{
    std::list<ZoneTag> tags;
    for (const auto& zone : zoneTexts)
        tags.push_back(zone.value);
    return tags;
}

std::list<std::string> ZoneTagConverter::getAllZoneTagStrings()
{
    std::list<std::string> texts;
    for (const auto& zone : zoneTexts)
        texts.emplace_back(zone.text);
    return texts;
}

std::optional<ZoneTag> ZoneTagConverter::nextInLine(ZoneTag tag)
{
    // Relies on the enumerators being numbered without gaps. Refined (1) gives 2, which is
    // Compliant; Compliant gives 3, which has no text and so ends the line.
    const auto next = static_cast<ZoneTag>(static_cast<int>(tag) + 1);
    return zoneTexts.findText(next) ? std::optional(next) : std::nullopt;
}

} // namespace bv
