#pragma once

#include "BVWidgets/Export.h"
#include "TabToolbar/SubGroup.h"

#include <QPointer>

#include <string>

class QMenu;

namespace bv {

class TabToolBarGroup;
class ToolButton;

/// A named stack of small buttons. Deleting it takes them off the ribbon; after its group it may only be deleted.
class BV_WIDGETS_EXPORT TabToolBarSubGroup {
public:
    TabToolBarSubGroup(TabToolBarGroup* parent, tt::SubGroup* subGroup, const std::string& name)
        : m_name(name), m_subGroup(subGroup), m_parent(parent)
    {}
    virtual ~TabToolBarSubGroup();

    TabToolBarSubGroup(const TabToolBarSubGroup&) = delete;
    TabToolBarSubGroup& operator=(const TabToolBarSubGroup&) = delete;

    const std::string& getName() const { return m_name; }
    tt::SubGroup* getSubGroup() const { return m_subGroup; }
    TabToolBarGroup* getParentTabToolBarGroup() const { return m_parent; }
    void setParentTabToolBarGroup(TabToolBarGroup* parent) { m_parent = parent; }

    ToolButton* addToolButton(const QIcon& icon, const QString& text, QMenu* menu = nullptr);
    ToolButton* addToolButton(const QString& iconPath, const QString& text, QMenu* menu = nullptr);

private:
    std::string m_name;
    QPointer<tt::SubGroup> m_subGroup;
    TabToolBarGroup* m_parent;
};

} // namespace bv
