/*
 * Adds buttons to a tt::SubGroup, and on destruction removes that widget and leaves the group's
 * list.
 */
#include "BVWidgets/Ribbon/TabToolBarSubGroup.h"

#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Ribbon/TabToolBar.h"
#include "BVWidgets/Style/IconManager.h"

namespace bv {

TabToolBarSubGroup::~TabToolBarSubGroup()
{
    // Otherwise the group would keep a dangling pointer, which its next search by name would read.
    if (m_parent)
        m_parent->forgetSubGroup(this);
    delete m_subGroup;
}

ToolButton* TabToolBarSubGroup::addToolButton(const QIcon& icon, const QString& text, QMenu* menu)
{
    ToolButton* button = TabToolBar::createButton(m_subGroup, icon, text, menu);
    m_subGroup->AddWidget(button);
    return button;
}

ToolButton* TabToolBarSubGroup::addToolButton(const QString& iconPath, const QString& text, QMenu* menu)
{
    return addToolButton(IconManager::getIcon(iconPath), text, menu);
}

} // namespace bv
