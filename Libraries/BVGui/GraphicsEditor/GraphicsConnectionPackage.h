#pragma once

#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"

namespace bv {

/// Connections for the editor of the given name.
class BV_GUI_EXPORT GraphicsConnectionPackage : public Serializable {
public:
    explicit GraphicsConnectionPackage(std::string name = {}) : m_name(std::move(name)) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getPickerKey() const { return m_pickerKey; }
    void setPickerKey(std::string key) { m_pickerKey = std::move(key); }

    const std::list<GraphicsConnectionCfg>& getConnections() const { return m_connections; }
    void addConnection(GraphicsConnectionCfg connection) { m_connections.push_back(std::move(connection)); }
    void addConnection(UID originUid, const std::string& originConnectable, UID destinationUid,
                       const std::string& destinationConnectable)
    {
        m_connections.emplace_back(originUid, originConnectable, destinationUid, destinationConnectable);
    }

private:
    friend struct json::FieldTable<GraphicsConnectionPackage>;

    std::string m_name;
    std::string m_pickerKey;
    std::list<GraphicsConnectionCfg> m_connections;
};

} // namespace bv
