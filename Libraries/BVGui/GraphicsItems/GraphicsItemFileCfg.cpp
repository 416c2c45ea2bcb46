/*
 * Registers the file item with the factory under its class name and maps it to JSON as the common
 * item fields plus "File".
 */
#include "BVGui/GraphicsItems/GraphicsItemFileCfg.h"

#include "BVCore/Json/JsonFields.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsItemFileCfg> fileRegistrar(GraphicsItemFileCfg::className());

} // namespace

// Has to stand before the two methods below: a specialization must be declared before the first
// use that would instantiate the template.
template <>
struct json::FieldTable<GraphicsItemFileCfg> {
    static constexpr std::tuple fields{BaseFields<GraphicsItemCfg>{}, Field{"File", &GraphicsItemFileCfg::m_file}};
};

void GraphicsItemFileCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsItemFileCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
