#pragma once

#include "BVGui/Navigation/NavigationTreeCfg.h"

namespace bv {

/// A dialog in which the user picks entities out of a tree.
class BV_GUI_EXPORT SelectEntitiesDialogCfg : public NavigationTreeCfg {
public:
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

private:
    friend struct json::FieldTable<SelectEntitiesDialogCfg>;

    std::string m_title;
};

} // namespace bv
