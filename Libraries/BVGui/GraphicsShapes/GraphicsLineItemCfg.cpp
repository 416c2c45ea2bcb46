#include "BVGui/GraphicsShapes/GraphicsLineItemCfg.h"

#include "BVCore/Json/JsonFields.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsLineItemCfg> lineRegistrar(GraphicsLineItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsLineItemCfg> {
    static constexpr std::tuple fields{BaseFields<GraphicsItemCfg>{}, Field{"From", &GraphicsLineItemCfg::m_from},
                                       Field{"To", &GraphicsLineItemCfg::m_to},
                                       Field{"LineStyle", &GraphicsLineItemCfg::m_pen}};
};

void GraphicsLineItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsLineItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
