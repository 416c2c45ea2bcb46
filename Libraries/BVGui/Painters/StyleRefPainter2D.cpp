/*
 * Saves, loads and compares a painter that holds nothing but the key of a colour style entry. The
 * JSON form goes through the field table, which stores the key as text, while the three generators
 * log an error and fall back on getPlaceholder().
 */
#include "BVGui/Painters/StyleRefPainter2D.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/Painter2DFactory.h"

namespace bv {

namespace {

// Nothing uses this object by name; it is there for its constructor, which runs during static
// initialisation and receives the factory key.
const Painter2DFactoryRegistrar<StyleRefPainter2D> styleRefPainter2DRegistrar(StyleRefPainter2D::factoryKey);

} // namespace

template <>
struct json::FieldTable<StyleRefPainter2D> {
    static constexpr std::tuple fields{
        BaseFields<Painter2D>{},
        ConvertedField{"Ref", &StyleRefPainter2D::m_key, [](const auto& value) { return toString(value); },
                       [](const auto& form) { return stringToColorStyleValueEntry(form); }}};
};

void StyleRefPainter2D::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void StyleRefPainter2D::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::string StyleRefPainter2D::generateCss() const
{
    BV_LOG_ERROR("StyleRefPainter2D can not be used to generate Css.");
    // The comment marks keep the placeholder from being parsed as a style sheet value.
    return "/*" + getPlaceholder() + "*/";
}

std::string StyleRefPainter2D::generateQss() const
{
    BV_LOG_ERROR("StyleRefPainter2D can not be used to generate Qss.");
    return "/*" + getPlaceholder() + "*/";
}

std::string StyleRefPainter2D::generateSvgColorString(const std::string&) const
{
    BV_LOG_ERROR("StyleRefPainter2D can not be used to generate SVG color string.");
    return getPlaceholder();
}

bool StyleRefPainter2D::isEqualTo(const Painter2D* other) const
{
    // The cast gives null both for a null argument and for another kind of painter, so either
    // compares as unequal.
    const auto* reference = dynamic_cast<const StyleRefPainter2D*>(other);
    return reference && reference->m_key == m_key;
}

std::string StyleRefPainter2D::getPlaceholder() const
{
    return "<referencing style value \"" + toString(m_key) + "\">";
}

} // namespace bv
