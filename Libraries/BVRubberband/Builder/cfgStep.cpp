/*
 * Collects the points, limits and connections of a step and writes them as one JSON object. The
 * stream operators return the step itself, so that additions can be chained.
 */
#include "BVRubberband/Builder/cfgStep.h"

#include "BVCore/Json/Json.h"
#include "BVRubberband/DescriptionKeys.h"

namespace rbeCore {

void cfgLimit::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    // A value outside the list leaves its member out, which the engine reads as a broken limit.
    bv::json::Writer writer(object, allocator);
    if (const auto axis = axisLimitTexts.findText(m_axis))
        writer.add(keys::Axis, *axis);
    // Written even when the axis was left out above.
    writer.add(keys::Value, m_value);
}

cfgStep& cfgStep::operator<<(cfgPoint point)
{
    m_points.push_back(std::move(point));
    return *this;
}

cfgStep& cfgStep::operator<<(cfgLimit limit)
{
    m_limits.push_back(std::move(limit));
    return *this;
}

cfgStep& cfgStep::operator<<(ConnectionConfigurationData connections)
{
    m_connections = std::move(connections);
    return *this;
}

// The number comes from the configuration, since a step does not store its position.
void cfgStep::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, int stepNumber) const
{
    // The connections come from three lists, so their array is filled here first and then moved
    // into the step's object. Both must use the same allocator, as RapidJSON values do not own
    // their memory separately.
    bv::JsonValue connections(rapidjson::kArrayType);
    m_connections.addToJsonArray(connections, allocator);
    bv::json::Writer writer(object, allocator);
    writer.add(keys::Step, stepNumber).add(keys::MayEndWithout, m_mayEndWithout);
    // A projection without a text is likewise left out.
    if (const auto projection = projectionTexts.findText(m_projection))
        writer.add(keys::Projection, *projection);
    writer.add(keys::Points, m_points).add(keys::Limits, m_limits).add(keys::Connections, std::move(connections));
}

} // namespace rbeCore
