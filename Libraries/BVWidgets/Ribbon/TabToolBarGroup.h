/*
 * Pairs a name with a tt::Group and a list of sub-groups. The page and the group point at each
 * other, and each destructor undoes that link from its own side, so either may be destroyed first.
 */
#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Ribbon/TabToolBarSubGroup.h"
#include "TabToolbar/Group.h"

#include <list>

namespace bv {

class TabToolBarPage;

/// A named group of a TabToolBar. Deleting it takes the group off the ribbon; after its page it may only be deleted.
class BV_WIDGETS_EXPORT TabToolBarGroup {
public:
    TabToolBarGroup(TabToolBarPage* parent, tt::Group* group, const std::string& name)
        : m_name(name), m_group(group), m_parent(parent)
    {}
    virtual ~TabToolBarGroup();

    // A copy would share m_group, and destroying either one would delete the widget under the
    // other.
    TabToolBarGroup(const TabToolBarGroup&) = delete;
    TabToolBarGroup& operator=(const TabToolBarGroup&) = delete;

    const std::string& getName() const { return m_name; }
    tt::Group* getGroup() const { return m_group; }
    TabToolBarPage* getParentTabToolBarPage() const { return m_parent; }
    void setParentTabToolBarPage(TabToolBarPage* parent) { m_parent = parent; }

    TabToolBarSubGroup* addSubGroup(const std::string& name, bool returnExisting = false);
    TabToolBarSubGroup* findSubGroup(const std::string& name) const;
    bool hasSubGroup(const std::string& name) const { return findSubGroup(name); }
    // Called by the sub-group's destructor; it drops the pointer and deletes nothing.
    void forgetSubGroup(TabToolBarSubGroup* subGroup) { m_subGroups.remove(subGroup); }

    ToolButton* addToolButton(const QIcon& icon, const QString& text, QMenu* menu = nullptr);
    ToolButton* addToolButton(const QString& iconPath, const QString& text, QMenu* menu = nullptr);

private:
    std::string m_name;
    // Becomes null if the widget is destroyed elsewhere, so the destructor then deletes null.
    QPointer<tt::Group> m_group;
    TabToolBarPage* m_parent;
    std::list<TabToolBarSubGroup*> m_subGroups;
};

} // namespace bv
