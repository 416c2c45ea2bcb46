/*
 * Transports the data of a context menu request, which the event owns through a pointer and which
 * can be missing altogether.
 */
#pragma once

#include "BVGui/Events/GuiEvent.h"
#include "BVGui/Menus/MenuRequestData.h"

namespace bv {

/// The user has asked for a context menu.
class BV_GUI_EXPORT MenuRequestEvent : public GuiEvent {
public:
    MenuRequestEvent() = default;
    explicit MenuRequestEvent(std::unique_ptr<MenuRequestData> data) : m_data(std::move(data)) {}
    explicit MenuRequestEvent(const ConstJsonObject& object) { MenuRequestEvent::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// May be null.
    MenuRequestData* getRequestData() { return m_data.get(); }
    const MenuRequestData* getRequestData() const { return m_data.get(); }
    void setRequestData(std::unique_ptr<MenuRequestData> data) { m_data = std::move(data); }

private:
    friend struct json::FieldTable<MenuRequestEvent>;

    // Sole owner, so the event can be moved at most, not copied. Pointers from getRequestData
    // dangle once setRequestData replaces the object or the event is destroyed.
    std::unique_ptr<MenuRequestData> m_data;
};

} // namespace bv
