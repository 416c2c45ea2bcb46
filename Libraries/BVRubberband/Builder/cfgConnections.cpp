/*
 * Writes connections as JSON objects that share a type and a history flag and then differ by kind.
 * ConnectionConfigurationData gathers them into one array, where readers tell them apart by the
 * type.
 */
#include "BVRubberband/Builder/cfgConnections.h"

#include "BVCore/Json/Json.h"
#include "BVRubberband/DescriptionKeys.h"

namespace rbeCore {
namespace {

// Returns the writer, so that each kind can chain its own members behind the common ones.
bv::json::Writer beginConnection(bv::JsonValue& object, bv::JsonAllocator& allocator, const char* type,
                                 bool ignoreInHistory)
{
    return bv::json::Writer(object, allocator).add(keys::Type, type).add(keys::IgnoreInHistory, ignoreInHistory);
}

} // namespace

void cfgLineConnection::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    beginConnection(object, allocator, keys::Line, m_ignoreInHistory).add(keys::From, m_from).add(keys::To, m_to);
}

void cfgCircleConnection::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    bv::json::Writer writer = beginConnection(object, allocator, keys::Circle, m_ignoreInHistory);
    writer.add(keys::Midpoint, m_center).add(keys::Radius, m_radius);
    // An orientation without a text leaves the member out instead of writing an empty one.
    if (const auto orientation = orientationTexts.findText(m_orientation))
        writer.add(keys::Orientation, *orientation);
}

void cfgHistoryConnection::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    // Only the step's number is written; the connections of that step are not copied here.
    beginConnection(object, allocator, keys::History, m_ignoreInHistory).add(keys::Step, m_stepId);
}

void ConnectionConfigurationData::addToJsonArray(bv::JsonValue& array, bv::JsonAllocator& allocator) const
{
    // Generic because the three lists hold unrelated types. Within a kind, the order of adding is
    // kept.
    const auto append = [&](const auto& connections) {
        for (const auto& connection : connections)
            bv::json::append(array, connection, allocator);
    };
    append(m_history);
    append(m_lines);
    append(m_circles);
}

} // namespace rbeCore
