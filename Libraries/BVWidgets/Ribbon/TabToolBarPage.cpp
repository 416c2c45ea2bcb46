/*
 * Creates and finds the groups of one ribbon page, and hands sub-group calls on to the group
 * named. On destruction the page leaves the tool bar's list, cuts its groups loose and deletes its
 * widget.
 */
#include "BVWidgets/Ribbon/TabToolBarPage.h"

#include "BVWidgets/Ribbon/NamedRibbonParts.h"
#include "BVWidgets/Ribbon/TabToolBar.h"

namespace bv {

TabToolBarPage::~TabToolBarPage()
{
    // Null when the tool bar itself is deleting the page and walking its list.
    if (m_parent)
        m_parent->forgetPage(this);
    for (TabToolBarGroup* group : m_groups)
        group->setParentTabToolBarPage(nullptr);
    delete m_page;
}

TabToolBarGroup* TabToolBarPage::addGroup(const std::string& name, bool returnExisting)
{
    const auto create = [&] { return new TabToolBarGroup(this, m_page->AddGroup(QString::fromStdString(name)), name); };
    return addRibbonPart(m_groups, name, returnExisting, create, BV_FUNCTION_NAME,
                         "Group \"" + name + "\" already exists in page \"" + m_name + "\"");
}

TabToolBarSubGroup* TabToolBarPage::addSubGroup(const std::string& group, const std::string& subGroup,
                                                bool returnExisting)
{
    // Adding to a missing group is logged, whereas findSubGroup below answers the same case with a
    // silent null.
    if (TabToolBarGroup* parent = findGroup(group))
        return parent->addSubGroup(subGroup, returnExisting);
    BV_LOG_ERROR("Group \"" + group + "\" not found in page \"" + m_name + "\"");
    return nullptr;
}

TabToolBarGroup* TabToolBarPage::findGroup(const std::string& name) const
{
    return findRibbonPart(m_groups, name);
}

TabToolBarSubGroup* TabToolBarPage::findSubGroup(const std::string& group, const std::string& subGroup) const
{
    const TabToolBarGroup* parent = findGroup(group);
    return parent ? parent->findSubGroup(subGroup) : nullptr;
}

void TabToolBarPage::setAsCurrentPage()
{
    // A page whose parent has been cleared has no tabs to switch, so the call does nothing.
    if (m_parent)
        m_parent->setCurrentPage(this);
}

} // namespace bv
