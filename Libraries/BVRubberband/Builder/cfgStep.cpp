#include "BVRubberband/Builder/cfgStep.h"

#include "BVCore/Json/Json.h"
#include "BVRubberband/DescriptionKeys.h"

namespace rbeCore {

void cfgLimit::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    bv::json::Writer(object, allocator).add(keys::Axis, axisLimitTexts.findText(m_axis)).add(keys::Value, m_value);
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

void cfgStep::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, int stepNumber) const
{
    bv::JsonValue connections(rapidjson::kArrayType);
    m_connections.addToJsonArray(connections, allocator);
    bv::json::Writer(object, allocator)
        .add(keys::Step, stepNumber)
        .add(keys::MayEndWithout, m_mayEndWithout)
        .add(keys::Projection, projectionTexts.findText(m_projection))
        .add(keys::Points, m_points)
        .add(keys::Limits, m_limits)
        .add(keys::Connections, std::move(connections));
}

} // namespace rbeCore
