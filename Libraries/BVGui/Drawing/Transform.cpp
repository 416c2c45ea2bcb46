/*
 * Stores the rotation as a number and the mirroring as a list of texts, so that both flips can be
 * set at once.
 */
#include "BVGui/Drawing/Transform.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

// NoFlip has no text of its own and serves only as the reader's fallback.
constexpr auto flipTexts = makeEnumTexts<Transform::FlipState>(
    {{Transform::FlipHorizontally, "Horizontal"}, {Transform::FlipVertically, "Vertical"}});

} // namespace

template <>
struct json::FieldTable<Transform> {
    static constexpr std::tuple fields{
        Field{"Rotation", &Transform::m_rotation},
        ConvertedField{"Flip", &Transform::m_flipState,
                       [](const Transform::FlipStateFlags& flips) { return listTexts(flipTexts, flips); },
                       [](const std::list<std::string>& texts) {
                           Transform::FlipStateFlags flips;
                           for (const std::string& text : texts)
                               flips |= flipTexts.findValue(text).value_or(Transform::NoFlip);
                           return flips;
                       }}};
};

void Transform::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void Transform::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
