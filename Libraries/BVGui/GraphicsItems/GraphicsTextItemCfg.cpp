/*
 * Registers the text item with the factory and maps its text, reference flag, font and pen style
 * to JSON through one field table that serves both directions.
 */
#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"

#include "BVCore/Json/JsonFields.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

// className() supplies both this key and getFactoryKey(), so the two cannot drift apart.
const GraphicsItemCfgFactoryRegistrar<GraphicsTextItemCfg> textRegistrar(GraphicsTextItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsTextItemCfg> {
    // The quoted names are the JSON keys. A renamed key no longer matches text items that were
    // written before.
    static constexpr std::tuple fields{BaseFields<GraphicsItemCfg>{}, Field{"Text", &GraphicsTextItemCfg::m_text},
                                       Field{"IsReference", &GraphicsTextItemCfg::m_isReference},
                                       Field{"Font", &GraphicsTextItemCfg::m_font},
                                       Field{"Style", &GraphicsTextItemCfg::m_style}};
};

void GraphicsTextItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsTextItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
