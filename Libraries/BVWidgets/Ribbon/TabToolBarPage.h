/*
 * Ties a page name to its tt::Page and to the wrappers of its groups. The tool bar above and the
 * groups below are held by plain pointers, which the destructors keep up to date.
 */
#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Ribbon/TabToolBarGroup.h"
#include "TabToolbar/Page.h"

namespace bv {

class TabToolBar;

/// A named page of a TabToolBar. Deleting it takes the page off the ribbon.
class BV_WIDGETS_EXPORT TabToolBarPage {
public:
    TabToolBarPage(TabToolBar* parent, tt::Page* page, const std::string& name)
        : m_name(name), m_page(page), m_parent(parent)
    {}
    virtual ~TabToolBarPage();

    TabToolBarPage(const TabToolBarPage&) = delete;
    TabToolBarPage& operator=(const TabToolBarPage&) = delete;

    const std::string& getName() const { return m_name; }
    tt::Page* getPage() const { return m_page; }
    TabToolBar* getParentTabToolBar() const { return m_parent; }
    // Changes the back pointer only, not the tool bar's list. TabToolBar passes null just before
    // it deletes the page.
    void setParentTabToolBar(TabToolBar* parent) { m_parent = parent; }

    TabToolBarGroup* addGroup(const std::string& name, bool returnExisting = false);
    TabToolBarSubGroup* addSubGroup(const std::string& group, const std::string& subGroup, bool returnExisting = false);

    TabToolBarGroup* findGroup(const std::string& name) const;
    TabToolBarSubGroup* findSubGroup(const std::string& group, const std::string& subGroup) const;
    bool hasGroup(const std::string& name) const { return findGroup(name); }
    bool hasSubGroup(const std::string& group, const std::string& subGroup) const
    {
        return findSubGroup(group, subGroup);
    }

    // Called by the group's destructor, so that no later search by name reads a deleted group.
    void forgetGroup(TabToolBarGroup* group) { m_groups.remove(group); }

    void setAsCurrentPage();

private:
    std::string m_name;
    QPointer<tt::Page> m_page;
    TabToolBar* m_parent;
    // Not owned: the page's destructor clears their parent but leaves deleting them to others.
    std::list<TabToolBarGroup*> m_groups;
};

} // namespace bv
