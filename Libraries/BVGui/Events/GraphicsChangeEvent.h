#pragma once

#include "BVGui/Events/GraphicsEditorEvent.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"

namespace bv {

/// Items and connections of a graphics editor were moved or reconfigured.
class BV_GUI_EXPORT GraphicsChangeEvent : public GraphicsEditorEvent {
public:
    /// A connector of a moved item has snapped to one end of a connection, which names that connector now.
    struct SnapInfo {
        GraphicsConnectionCfg connectionCfg;
        bool isOrigin = false;
    };

    GraphicsChangeEvent() = default;
    explicit GraphicsChangeEvent(const ConstJsonObject& object) { GraphicsChangeEvent::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::list<ClonePtr<GraphicsItemCfg>>& getChangedItems() const { return m_items; }

    /// The item must not be null.
    void addChangedItem(std::unique_ptr<GraphicsItemCfg> item) { m_items.emplace_back(std::move(item)); }

    const std::list<GraphicsConnectionCfg>& getChangedConnections() const { return m_connections; }
    void addChangedConnection(GraphicsConnectionCfg connection) { m_connections.push_back(std::move(connection)); }

    const std::list<SnapInfo>& getSnapInfos() const { return m_snapInfos; }
    void addSnapInfo(GraphicsConnectionCfg connection, bool isOrigin)
    {
        m_snapInfos.push_back({std::move(connection), isOrigin});
    }

    bool isEmpty() const { return m_items.empty() && m_connections.empty() && m_snapInfos.empty(); }

private:
    friend struct json::FieldTable<GraphicsChangeEvent>;

    std::list<ClonePtr<GraphicsItemCfg>> m_items;
    std::list<GraphicsConnectionCfg> m_connections;
    std::list<SnapInfo> m_snapInfos;
};

} // namespace bv
