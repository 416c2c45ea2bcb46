#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"

namespace bv {

/// An entry of the picker, from which the user drags new items into an editor. A drop reports the entry's name.
class BV_GUI_EXPORT GraphicsPickerItemInfo : public Serializable {
public:
    GraphicsPickerItemInfo() = default;
    GraphicsPickerItemInfo(std::string name, std::string title, std::string previewIcon)
        : m_name(std::move(name)), m_title(std::move(title)), m_previewIcon(std::move(previewIcon))
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getTitle() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    /// An image path of the client.
    const std::string& getPreviewIcon() const { return m_previewIcon; }
    void setPreviewIcon(std::string path) { m_previewIcon = std::move(path); }

private:
    friend struct json::FieldTable<GraphicsPickerItemInfo>;

    std::string m_name;
    std::string m_title;
    std::string m_previewIcon;
};

} // namespace bv
