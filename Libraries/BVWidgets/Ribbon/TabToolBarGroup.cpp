/*
 * Keeps a group's wrapper in step with its tt::Group: sub-groups and buttons are created in the
 * widget, and the sub-groups are also listed here by name.
 */
#include "BVWidgets/Ribbon/TabToolBarGroup.h"

#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Ribbon/NamedRibbonParts.h"
#include "BVWidgets/Ribbon/TabToolBar.h"
#include "BVWidgets/Style/IconManager.h"

namespace bv {

TabToolBarGroup::~TabToolBarGroup()
{
    // The parent is null once the page has been destroyed, and there is no list left to leave.
    if (m_parent)
        m_parent->forgetGroup(this);
    // Sub-groups are not deleted here. Without a parent, their own destructors will not call back
    // into this group.
    for (TabToolBarSubGroup* subGroup : m_subGroups)
        subGroup->setParentTabToolBarGroup(nullptr);
    delete m_group;
}

TabToolBarSubGroup* TabToolBarGroup::addSubGroup(const std::string& name, bool returnExisting)
{
    const auto create = [&] { return new TabToolBarSubGroup(this, m_group->AddSubGroup(), name); };
    return addRibbonPart(m_subGroups, name, returnExisting, create, BV_FUNCTION_NAME,
                         "Subgroup \"" + name + "\" already exists in group \"" + m_name + "\"");
}

TabToolBarSubGroup* TabToolBarGroup::findSubGroup(const std::string& name) const
{
    return findRibbonPart(m_subGroups, name);
}

ToolButton* TabToolBarGroup::addToolButton(const QIcon& icon, const QString& text, QMenu* menu)
{
    ToolButton* button = TabToolBar::createButton(m_group, icon, text, menu);
    m_group->AddWidget(button);
    return button;
}

ToolButton* TabToolBarGroup::addToolButton(const QString& iconPath, const QString& text, QMenu* menu)
{
    return addToolButton(IconManager::getIcon(iconPath), text, menu);
}

} // namespace bv
