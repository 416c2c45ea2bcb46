#include "BVGui/GraphicsEditor/GraphicsConnectionInfo.h"

#include "BVCore/Json/Json.h"

namespace bv {

GraphicsConnectionInfo::GraphicsConnectionInfo(UID originUid, std::string originConnectable, UID destinationUid,
                                               std::string destinationConnectable)
    : m_originUid(originUid), m_originConnectable(std::move(originConnectable)), m_destinationUid(destinationUid),
      m_destinationConnectable(std::move(destinationConnectable))
{}

template <>
struct json::FieldTable<GraphicsConnectionInfo> {
    static constexpr std::tuple fields{Field{"UID", &GraphicsConnectionInfo::m_uid},
                                       Field{"OriginUID", &GraphicsConnectionInfo::m_originUid},
                                       Field{"OriginConnectable", &GraphicsConnectionInfo::m_originConnectable},
                                       Field{"DestUID", &GraphicsConnectionInfo::m_destinationUid},
                                       Field{"DestConnectable", &GraphicsConnectionInfo::m_destinationConnectable}};
};

void GraphicsConnectionInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsConnectionInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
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
