#include "BVGui/GraphicsEditor/GraphicsConnectionInfo.h"

#include "BVCore/Json/Json.h"

namespace bv {

GraphicsConnectionInfo::GraphicsConnectionInfo(UID originUid, std::string originConnectable, UID destinationUid,
                                               std::string destinationConnectable)
    : m_originUid(originUid), m_originConnectable(std::move(originConnectable)), m_destinationUid(destinationUid),
      m_destinationConnectable(std::move(destinationConnectable))
{}

void GraphicsConnectionInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("UID", m_uid)
        .add("OriginUID", m_originUid)
        .add("OriginConnectable", m_originConnectable)
        .add("DestUID", m_destinationUid)
        .add("DestConnectable", m_destinationConnectable);
}

void GraphicsConnectionInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("UID", m_uid)
        .read("OriginUID", m_originUid)
        .read("OriginConnectable", m_originConnectable)
        .read("DestUID", m_destinationUid)
        .read("DestConnectable", m_destinationConnectable);
}

std::string GraphicsConnectionInfo::createConnectionKey() const
{
    return std::to_string(m_originUid) + m_originConnectable + std::to_string(m_destinationUid) +
           m_destinationConnectable;
}

GraphicsConnectionInfo GraphicsConnectionInfo::getReversedConnectionInfo() const
{
    GraphicsConnectionInfo reversed(m_destinationUid, m_destinationConnectable, m_originUid, m_originConnectable);
    reversed.setUid(m_uid);
    return reversed;
}

bool GraphicsConnectionInfo::operator==(const GraphicsConnectionInfo& other) const
{
    return m_uid == other.m_uid && m_originUid == other.m_originUid &&
           m_originConnectable == other.m_originConnectable && m_destinationUid == other.m_destinationUid &&
           m_destinationConnectable == other.m_destinationConnectable;
}

} // namespace bv
