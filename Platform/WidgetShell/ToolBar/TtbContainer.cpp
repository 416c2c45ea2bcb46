/*
 * Gives the tab tool bar's pages, groups and sub-groups a UID and a common addChild, which passes
 * a control's widget on to the tt widget behind the container. Container and widget are separate
 * objects: deleting the container deletes the widget, while a widget deleted first just leaves
 * m_widget null.
 */
#include "WidgetShell/ToolBar/TtbContainer.h"

#include "TabToolbar/Group.h"
#include "TabToolbar/Page.h"
#include "TabToolbar/SubGroup.h"
#include "WidgetShell/Objects/Exceptions.h"

#include <QToolButton>

namespace wsk {

// If the widget has gone first, the QPointer is null and the delete does nothing.
aTtbContainer::~aTtbContainer()
{
    // The widget takes the controls with it; they leave the object manager as they end.
    delete m_widget.data();
}

aTtbPage::aTtbPage(UID uid, UID creator, tt::Page* page, const QString& text)
    : aTtbContainer(otTabToolBarPage, uid, creator)
{
    m_widget = page;
    m_text = text;
}

// The cast holds because the constructor stored a tt::Page; the result is null once the page
// widget is gone.
tt::Page* aTtbPage::getPage() const
{
    return static_cast<tt::Page*>(m_widget.data());
}

void aTtbPage::addChild(aObject& child)
{
    if (!child.getWidget())
        throw InvalidObjectTypeException("A page holds only widgets", "aTtbPage::addChild");
    // Groups are made by the page itself; a plain control goes into a group of its own without a title.
    getPage()->AddGroup({})->AddWidget(child.getWidget());
}

aTtbGroup::aTtbGroup(UID uid, UID creator, tt::Group* group, const QString& text)
    : aTtbContainer(otTabToolBarGroup, uid, creator)
{
    m_widget = group;
    m_text = text;
}

tt::Group* aTtbGroup::getGroup() const
{
    return static_cast<tt::Group*>(m_widget.data());
}

void aTtbGroup::addChild(aObject& child)
{
    // Checked before the group is touched, so a refused child changes nothing.
    if (!child.getWidget())
        throw InvalidObjectTypeException("A group holds only widgets", "aTtbGroup::addChild");
    getGroup()->AddWidget(child.getWidget());
}

QToolButton* aTtbGroup::addAction(QAction* action)
{
    return getGroup()->AddAction(action);
}

aTtbSubGroup::aTtbSubGroup(UID uid, UID creator, tt::SubGroup* subGroup, const QString& text)
    : aTtbContainer(otTabToolBarSubGroup, uid, creator)
{
    m_widget = subGroup;
    m_text = text;
}

tt::SubGroup* aTtbSubGroup::getSubGroup() const
{
    return static_cast<tt::SubGroup*>(m_widget.data());
}

void aTtbSubGroup::addChild(aObject& child)
{
    if (!child.getWidget())
        throw InvalidObjectTypeException("A sub-group holds only widgets", "aTtbSubGroup::addChild");
    getSubGroup()->AddWidget(child.getWidget());
}

} // namespace wsk
