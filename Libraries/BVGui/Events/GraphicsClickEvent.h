#pragma once

#include "BVCore/Types/UID.h"
#include "BVGui/Events/GraphicsEditorEvent.h"

namespace bv {

/// What a click and a double click on an item of a graphics editor have in common.
class BV_GUI_EXPORT GraphicsItemMouseEvent : public GraphicsEditorEvent {
public:
    GraphicsItemMouseEvent() = default;
    explicit GraphicsItemMouseEvent(const ConstJsonObject& object)
    {
        GraphicsItemMouseEvent::setFromJsonObject(object);
    }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Of the top-level item.
    UID getItemUid() const { return m_itemUid; }
    void setItemUid(UID uid) { m_itemUid = uid; }

    /// Of the very item that was hit, which may be a child.
    const std::string& getElementName() const { return m_elementName; }
    void setElementName(std::string name) { m_elementName = std::move(name); }

private:
    friend struct json::FieldTable<GraphicsItemMouseEvent>;

    UID m_itemUid = invalidUID;
    std::string m_elementName;
};

class BV_GUI_EXPORT GraphicsClickEvent : public GraphicsItemMouseEvent {
public:
    using GraphicsItemMouseEvent::GraphicsItemMouseEvent;
};

class BV_GUI_EXPORT GraphicsDoubleClickEvent : public GraphicsItemMouseEvent {
public:
    using GraphicsItemMouseEvent::GraphicsItemMouseEvent;
};

} // namespace bv
