/*
 * Combines the common dialog settings with a property grid configuration. The methods for root
 * groups keep nothing themselves but pass straight on to the grid, so callers can fill the dialog
 * without handling the grid. The JSON methods carry both parts together.
 */
#pragma once

#include "BVGui/Dialogs/DialogCfg.h"
#include "BVGui/Properties/PropertyGridCfg.h"

namespace bv {

/// A dialog that edits a property grid.
class BV_GUI_EXPORT PropertyDialogCfg : public DialogCfg {
public:
    // Only the minimum size is set; the initial and maximum sizes stay at -1 and are not applied.
    PropertyDialogCfg() { setMinSize(800, 600); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const PropertyGridCfg& getGridConfig() const { return m_gridConfig; }
    // Replaces the whole grid, including root groups added before, so call it ahead of
    // addRootGroup().
    void setGridConfig(PropertyGridCfg gridConfig) { m_gridConfig = std::move(gridConfig); }

    PropertyGroup* addRootGroup(std::unique_ptr<PropertyGroup> group)
    {
        return m_gridConfig.addRootGroup(std::move(group));
    }
    PropertyGroup* addRootGroup(const std::string& name) { return m_gridConfig.addRootGroup(name); }
    PropertyGroup* addRootGroup(const std::string& name, const std::string& title)
    {
        return m_gridConfig.addRootGroup(name, title);
    }
    const PropertyGroup::Groups& getRootGroups() const { return m_gridConfig.getRootGroups(); }
    void setRootGroups(PropertyGroup::Groups groups) { m_gridConfig.setRootGroups(std::move(groups)); }

private:
    friend struct json::FieldTable<PropertyDialogCfg>;

    PropertyGridCfg m_gridConfig;
};

} // namespace bv
