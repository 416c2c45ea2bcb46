#include "BVGui/Drawing/PenCfg.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVGui/Painters/StyleRefPainter2D.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace bv {

template <typename Width>
void BasicPenCfg<Width>::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Width", m_width)
        .add("Style", toString(m_style))
        .add("Cap", toString(m_cap))
        .add("Join", toString(m_join))
        .add("Painter", getPainter());
}

template <typename Width>
void BasicPenCfg<Width>::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Width", m_width);
    m_style = stringToLineStyle(json::getString(object, "Style"));
    m_cap = stringToCapStyle(json::getString(object, "Cap"));
    m_join = stringToJoinStyle(json::getString(object, "Join"));
    setPainter(json::isObject(object, "Painter") ? Painter2DFactory::create(json::getObject(object, "Painter"))
                                                 : nullptr);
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
    const bool samePainter = m_painter ? m_painter->isEqualTo(other.getPainter()) : !other.m_painter;
    return samePainter && m_width == other.m_width && m_style == other.m_style && m_cap == other.m_cap &&
           m_join == other.m_join;
}

template <typename Width>
template <typename OtherWidth>
BasicPenCfg<OtherWidth> BasicPenCfg<Width>::withWidth(OtherWidth width) const
{
    BasicPenCfg<OtherWidth> pen(width, m_painter ? m_painter->createCopy() : nullptr);
    pen.setStyle(m_style);
    pen.setCap(m_cap);
    pen.setJoinStyle(m_join);
    return pen;
}

template class BasicPenCfg<int>;
template class BasicPenCfg<double>;

} // namespace bv
