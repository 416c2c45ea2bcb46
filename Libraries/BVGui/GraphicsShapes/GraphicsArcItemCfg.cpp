/*
 * Registers the arc with the factory and maps its rectangle, angles and pen to JSON through one
 * field table used for writing and reading.
 */
#include "BVGui/GraphicsShapes/GraphicsArcItemCfg.h"

#include "BVCore/Json/JsonFields.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsArcItemCfg> arcRegistrar(GraphicsArcItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsArcItemCfg> {
    // The angles are stored in the unit of the members, without conversion: a default arc has a
    // "Span" of 2880, not 180.
    static constexpr std::tuple fields{BaseFields<GraphicsItemCfg>{}, Field{"Rect", &GraphicsArcItemCfg::m_rect},
                                       Field{"Start", &GraphicsArcItemCfg::m_startAngle},
                                       Field{"Span", &GraphicsArcItemCfg::m_spanAngle},
                                       Field{"LineStyle", &GraphicsArcItemCfg::m_pen}};
};

void GraphicsArcItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsArcItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
