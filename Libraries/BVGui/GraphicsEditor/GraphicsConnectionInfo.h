#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Types/UID.h"
#include "BVGui/Export.h"

namespace bv {

/// Identifies a connection between two connectors, each given by the UID of its item and by its name.
class BV_GUI_EXPORT GraphicsConnectionInfo : public Serializable {
public:
    GraphicsConnectionInfo() = default;
    GraphicsConnectionInfo(UID originUid, std::string originConnectable, UID destinationUid,
                           std::string destinationConnectable);
    explicit GraphicsConnectionInfo(const ConstJsonObject& object)
    {
        GraphicsConnectionInfo::setFromJsonObject(object);
    }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    UID getUid() const { return m_uid; }
    void setUid(UID uid) { m_uid = uid; }

    bool hasOrigin() const { return m_originUid != invalidUID; }
    UID getOriginUid() const { return m_originUid; }
    void setOriginUid(UID uid) { m_originUid = uid; }
    const std::string& getOriginConnectable() const { return m_originConnectable; }
    void setOriginConnectable(std::string name) { m_originConnectable = std::move(name); }

    bool hasDestination() const { return m_destinationUid != invalidUID; }
    UID getDestinationUid() const { return m_destinationUid; }
    void setDestinationUid(UID uid) { m_destinationUid = uid; }
    const std::string& getDestinationConnectable() const { return m_destinationConnectable; }
    void setDestinationConnectable(std::string name) { m_destinationConnectable = std::move(name); }

    /// Both ends as one text, for finding a second connection between the same connectors.
    std::string createConnectionKey() const;
    std::string createConnectionKeyReverse() const { return getReversedConnectionInfo().createConnectionKey(); }

    GraphicsConnectionInfo getReversedConnectionInfo() const;

    bool operator==(const GraphicsConnectionInfo& other) const;

    /// Equal, in either direction.
    bool isSameConnection(const GraphicsConnectionInfo& other) const
    {
        return *this == other || *this == other.getReversedConnectionInfo();
    }

private:
    friend struct json::FieldTable<GraphicsConnectionInfo>;

    UID m_uid = invalidUID;
    UID m_originUid = invalidUID;
    std::string m_originConnectable;
    UID m_destinationUid = invalidUID;
    std::string m_destinationConnectable;
};

} // namespace bv
