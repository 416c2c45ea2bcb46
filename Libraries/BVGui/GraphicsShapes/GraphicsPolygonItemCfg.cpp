#include "BVGui/GraphicsShapes/GraphicsPolygonItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsPolygonItemCfg> polygonRegistrar(GraphicsPolygonItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsPolygonItemCfg> {
    // The points are read as an array of any entries, each of which must be a point.
    static constexpr auto writePoints = [](Writer& writer, const char* key, const std::list<Point2DD>& points) {
        writer.add(key, points);
    };
    static constexpr auto readPoints = [](const ConstJsonObject& object, const char* key, std::list<Point2DD>& points) {
        points.clear();
        const ConstJsonArray entries = getArray(object, key);
        for (rapidjson::SizeType index = 0; index < entries.Size(); ++index)
            points.push_back(get<Point2DD>(entries, index));
    };
    static constexpr std::tuple fields = std::tuple_cat(
        std::tuple{BaseFields<GraphicsItemCfg>{},
                   CustomField{"Points", &GraphicsPolygonItemCfg::m_points, writePoints, readPoints}},
        GraphicsFilledItemCfg::lookFields("Background"), std::tuple{Field{"Fill", &GraphicsPolygonItemCfg::m_fill}});
};

void GraphicsPolygonItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsPolygonItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
