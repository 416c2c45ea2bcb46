/*
 * Carries a drawn connection and a scene position, as JSON too, on top of what the editor event
 * holds.
 */
#pragma once

#include "BVGui/Events/GraphicsEditorEvent.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"

namespace bv {

/// The user drew a connection from a connector to another one, or onto an existing connection.
class BV_GUI_EXPORT GraphicsConnectionDropEvent : public GraphicsEditorEvent {
public:
    GraphicsConnectionDropEvent() = default;
    explicit GraphicsConnectionDropEvent(const ConstJsonObject& object)
    {
        // The qualified name makes the static binding plain: a virtual call from a constructor
        // would not reach a further derived class anyway.
        GraphicsConnectionDropEvent::setFromJsonObject(object);
    }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const GraphicsConnectionCfg& getConnectionCfg() const { return m_connection; }
    void setConnectionCfg(GraphicsConnectionCfg connection) { m_connection = std::move(connection); }
    const Point2DD& getScenePos() const { return m_scenePos; }
    void setScenePos(const Point2DD& position) { m_scenePos = position; }

private:
    // The table in the source file takes pointers to the private members below.
    friend struct json::FieldTable<GraphicsConnectionDropEvent>;

    GraphicsConnectionCfg m_connection;
    Point2DD m_scenePos;
};

} // namespace bv
