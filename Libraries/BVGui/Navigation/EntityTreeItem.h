#pragma once

#include "BVCore/Types/BasicEntityInformation.h"
#include "BVGui/Navigation/NavigationTreeItemIcon.h"

namespace bv {

/// How an entity appears in the project tree. The item remembers which settings its setters have changed; those marks
/// are neither written, read nor compared.
class BV_GUI_EXPORT EntityTreeItem : public BasicEntityInformation {
public:
    EntityTreeItem() = default;
    explicit EntityTreeItem(const BasicEntityInformation& entity) : BasicEntityInformation(entity) {}
    explicit EntityTreeItem(const ConstJsonObject& object) { EntityTreeItem::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const NavigationTreeItemIcon& getIcons() const { return m_icons; }
    void setIcons(const NavigationTreeItemIcon& icons);
    void setVisibleIcon(const std::string& path);
    void setHiddenIcon(const std::string& path);

    /// Whether the user may rename the entity.
    bool getIsEditable() const { return m_isEditable; }
    void setIsEditable(bool editable);

    /// Whether selecting the item selects its children too.
    bool getSelectChilds() const { return m_selectChilds; }
    void setSelectChilds(bool select);

    bool getIconsChanged() const { return m_iconsChanged; }
    bool getIsEditableChanged() const { return m_isEditableChanged; }
    bool getSelectChildsChanged() const { return m_selectChildsChanged; }
    void resetModified() { m_iconsChanged = m_isEditableChanged = m_selectChildsChanged = false; }

    bool operator==(const EntityTreeItem& other) const;

private:
    friend struct json::FieldTable<EntityTreeItem>;

    NavigationTreeItemIcon m_icons;
    bool m_isEditable = false;
    bool m_selectChilds = false;
    bool m_iconsChanged = false;
    bool m_isEditableChanged = false;
    bool m_selectChildsChanged = false;
};

} // namespace bv
