#include "BVBlockEntities/Blocks/Connector.h"

namespace bv {

bson::Builder Connector::SerializeBSON() const
{
    bson::Builder document;
    document.append("connectorName", m_name).append("connectorType", m_type).append("connectorTitle", m_title);
    return document;
}

void Connector::DeserializeBSON(bson::View document)
{
    m_name = document["connectorName"].get<std::string>();
    // Read as the enumeration's own width, so a value beyond it is refused instead of cut short.
    m_type = static_cast<ConnectorType>(document["connectorType"].get<int32_t>());
    m_title = document["connectorTitle"].get<std::string>();
}

} // namespace bv
