/*
 * Pairs the name of a dropped item with a scene position and makes both transferable as JSON,
 * along with the editor name from the base.
 */
#pragma once

#include "BVCore/Geometry/Point2D.h"
#include "BVGui/Events/GraphicsEditorEvent.h"

namespace bv {

/// An item of the picker was dropped into a graphics editor.
class BV_GUI_EXPORT GraphicsItemDropEvent : public GraphicsEditorEvent {
public:
    GraphicsItemDropEvent() = default;
    // Members start at their defaults and are then filled from the object, by this class's own
    // reader even while a derived object is being built.
    explicit GraphicsItemDropEvent(const ConstJsonObject& object) { GraphicsItemDropEvent::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getItemName() const { return m_itemName; }
    void setItemName(std::string name) { m_itemName = std::move(name); }
    const Point2DD& getScenePos() const { return m_scenePos; }
    void setScenePos(const Point2DD& position) { m_scenePos = position; }

private:
    friend struct json::FieldTable<GraphicsItemDropEvent>;

    std::string m_itemName;
    Point2DD m_scenePos;
};

} // namespace bv
