/*
 * Stores pens in JSON, compares them and converts between int and double widths. A pen owns its
 * painter, so both conversions go through withWidth, which copies the painter and carries over the
 * style, cap and join. Setting a colour creates a new painter and leaves the other settings alone.
 */
#include "BVGui/Drawing/PenCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVGui/Painters/StyleRefPainter2D.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace bv {

template <typename Width>
struct json::FieldTable<BasicPenCfg<Width>> {
    using Pen = BasicPenCfg<Width>;
    // The enums are stored as texts, and an unknown one is read as the default of its member. The
    // painter goes through the factory, which has to choose the concrete class when reading.
    static constexpr std::tuple fields{
        Field{"Width", &Pen::m_width},
        ConvertedField{"Style", &Pen::m_style, [](LineStyle style) { return toString(style); },
                       [](const std::string& text) { return stringToLineStyle(text); }},
        ConvertedField{"Cap", &Pen::m_cap, [](LineCapStyle cap) { return toString(cap); },
                       [](const std::string& text) { return stringToCapStyle(text); }},
        ConvertedField{"Join", &Pen::m_join, [](LineJoinStyle join) { return toString(join); },
                       [](const std::string& text) { return stringToJoinStyle(text); }},
        CustomField{"Painter", &Pen::m_painter, Painter2DFactory::writeMember, Painter2DFactory::readOptionalMember}};
};

template <typename Width>
void BasicPenCfg<Width>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

template <typename Width>
void BasicPenCfg<Width>::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

template <typename Width>
void BasicPenCfg<Width>::setColor(const Color& color)
{
    m_painter = std::make_unique<FillPainter2D>(color);
}

template <typename Width>
void BasicPenCfg<Width>::setColor(ColorStyleValueEntry color)
{
    m_painter = std::make_unique<StyleRefPainter2D>(color);
}

template <typename Width>
PenCfg BasicPenCfg<Width>::toPenCfg() const
{
    // Casting a NaN or an out-of-range double to int is undefined, so both are dealt with before
    // the cast. NaN needs its own test because clamp lets it through. A width of 2.9 gives 2, -2.9
    // gives -2, and 1e12 gives INT_MAX.
    return withWidth(std::isnan(m_width) ? 0 : static_cast<int>(std::clamp<double>(m_width, INT_MIN, INT_MAX)));
}

template <typename Width>
PenFCfg BasicPenCfg<Width>::toPenFCfg() const
{
    return withWidth(static_cast<double>(m_width));
}

template <typename Width>
bool BasicPenCfg<Width>::operator==(const BasicPenCfg& other) const
{
    // Painters are compared by isEqualTo rather than by address, so two pens with separate copies
    // can be equal. A pen without a painter equals only another without one.
    const bool samePainter = m_painter ? m_painter->isEqualTo(other.getPainter()) : !other.m_painter;
    return samePainter && m_width == other.m_width && m_style == other.m_style && m_cap == other.m_cap &&
           m_join == other.m_join;
}

template <typename Width>
template <typename OtherWidth>
BasicPenCfg<OtherWidth> BasicPenCfg<Width>::withWidth(OtherWidth width) const
{
    // The copy leaves this pen's painter untouched, and a missing painter stays missing. A setting
    // added to the pen has to be carried over here too, or the conversions lose it.
    BasicPenCfg<OtherWidth> pen(width, m_painter ? m_painter->createCopy() : nullptr);
    pen.setStyle(m_style);
    pen.setCap(m_cap);
    pen.setJoinStyle(m_join);
    return pen;
}

template class BasicPenCfg<int>;
template class BasicPenCfg<double>;

} // namespace bv
