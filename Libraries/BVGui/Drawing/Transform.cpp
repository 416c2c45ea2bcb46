#include "BVGui/Drawing/Transform.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto flipTexts = makeEnumTexts<Transform::FlipState>(
    {{Transform::FlipHorizontally, "Horizontal"}, {Transform::FlipVertically, "Vertical"}});

} // namespace

void Transform::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Rotation", m_rotation).add("Flip", listTexts(flipTexts, m_flipState));
}

void Transform::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Rotation", m_rotation);
    m_flipState.clear();
    for (const std::string& text : json::getStringList(object, "Flip"))
        m_flipState |= flipTexts.findValue(text).value_or(NoFlip);
}

} // namespace bv
