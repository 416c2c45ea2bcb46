#pragma once

#include "BVGui/GraphicsEditor/GraphicsPickerCollectionPackage.h"

namespace bv {

/// An editor that the client is to open, with what its picker offers.
class BV_GUI_EXPORT GraphicsNewEditorPackage : public GraphicsPickerCollectionPackage {
public:
    explicit GraphicsNewEditorPackage(std::string name = {}, std::string title = {})
        : m_name(std::move(name)), m_title(std::move(title))
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getName() const { return m_name; }
    const std::string& getTitle() const { return m_title; }

private:
    friend struct json::FieldTable<GraphicsNewEditorPackage>;

    std::string m_name;
    std::string m_title;
};

} // namespace bv
