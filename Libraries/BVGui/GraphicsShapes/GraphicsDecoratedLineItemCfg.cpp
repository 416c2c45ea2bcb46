/*
 * Registers the decorated line with the factory and maps it to JSON as the fields of a plain line
 * plus a decoration for each end.
 */
#include "BVGui/GraphicsShapes/GraphicsDecoratedLineItemCfg.h"

#include "BVCore/Json/JsonFields.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsDecoratedLineItemCfg>
    decoratedLineRegistrar(GraphicsDecoratedLineItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsDecoratedLineItemCfg> {
    // The base named here is the line, not GraphicsItemCfg as in the other items. With
    // GraphicsItemCfg, the line's own fields would be left out.
    static constexpr std::tuple fields{BaseFields<GraphicsLineItemCfg>{},
                                       Field{"FromDecoration", &GraphicsDecoratedLineItemCfg::m_fromDecoration},
                                       Field{"ToDecoration", &GraphicsDecoratedLineItemCfg::m_toDecoration}};
};

void GraphicsDecoratedLineItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsDecoratedLineItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
