/*
 * A value type that keeps two strings together, so that they are compared and stored as JSON as
 * one unit. It does not choose between them: the caller asks for the one that fits the object's
 * state.
 */
#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"

#include <string>

namespace bv {

/// The icon paths of a tree item while its object is visible and while it is hidden.
class BV_GUI_EXPORT NavigationTreeItemIcon : public Serializable {
public:
    NavigationTreeItemIcon() = default;
    // Takes both strings by value and moves them in, so a temporary is not copied. Neither is
    // checked, and an empty string is accepted.
    NavigationTreeItemIcon(std::string visibleIcon, std::string hiddenIcon)
        : m_visibleIcon(std::move(visibleIcon)), m_hiddenIcon(std::move(hiddenIcon))
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    bool operator==(const NavigationTreeItemIcon& other) const;

    const std::string& getVisibleIcon() const { return m_visibleIcon; }
    void setVisibleIcon(std::string visibleIcon) { m_visibleIcon = std::move(visibleIcon); }
    const std::string& getHiddenIcon() const { return m_hiddenIcon; }
    void setHiddenIcon(std::string hiddenIcon) { m_hiddenIcon = std::move(hiddenIcon); }

private:
    friend struct json::FieldTable<NavigationTreeItemIcon>;

    std::string m_visibleIcon;
    std::string m_hiddenIcon;
};

} // namespace bv
