/*
 * Adds the name of the editor concerned to the basic event, as a base for more specific editor
 * events.
 */
#pragma once

#include "BVGui/Events/GuiEvent.h"

#include <string>

namespace bv {

/// Something that happened in a graphics editor.
class BV_GUI_EXPORT GraphicsEditorEvent : public GuiEvent {
public:
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getEditorName() const { return m_editorName; }
    void setEditorName(std::string name) { m_editorName = std::move(name); }

private:
    // The field table needs this to point at the private name.
    friend struct json::FieldTable<GraphicsEditorEvent>;

    std::string m_editorName;
};

} // namespace bv
