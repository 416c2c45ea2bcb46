#include "DesktopClient/Navigation/NavigationTreeView.h"

#include "BVGui/Clipboard/CopyInformation.h"
#include "BVWidgets/Menus/NavigationMenuRequestEvent.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "DesktopClient/Navigation/NavigationSelectionManager.h"
#include "WidgetShell/uiAPI.h"

#include <QShortcut>

NavigationTreeView::NavigationTreeView(QWidget* parent)
    : bv::WidgetView(bv::WidgetViewBase::ViewType::Navigation, parent), m_tree(wsk::uiAPI::createUid())
{
    bv::TreeWidget* tree = m_tree.getTreeWidget();
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setItemDelegate(new bv::NavigationItemDelegate(tree));
    addWidgetToDock(m_tree.getWidget());

    // Only while the tree or one of its children has the focus.
    for (const auto& [keys, slot] : {std::pair{"Ctrl+C", &NavigationTreeView::slotCopyRequested},
                                     std::pair{"Ctrl+V", &NavigationTreeView::slotPasteRequested}}) {
        auto* shortcut = new QShortcut(QKeySequence(keys), m_tree.getWidget());
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    }
}

QWidget* NavigationTreeView::getMenuWidget()
{
    return m_tree.getTreeWidget();
}

QPoint NavigationTreeView::mapPositionToGlobal(const bv::MenuRequestWidgetEvent* event) const
{
    return m_tree.getTreeWidget()->viewport()->mapToGlobal(event->getPosition());
}

void NavigationTreeView::slotCopyRequested()
{
    bv::CopyInformation info;
    info.setOriginViewInfo(getViewData());
    Q_EMIT copyRequested(info);
}

void NavigationTreeView::slotPasteRequested()
{
    bv::CopyInformation info;
    info.setDestinationViewInfo(getViewData());
    Q_EMIT pasteRequested(info);
}

bool NavigationTreeView::menuActionRename(const bv::MenuAction*, const bv::MenuRequestWidgetEvent* event,
                                          const bv::MenuManagerHandler*)
{
    const auto* request = dynamic_cast<const bv::NavigationMenuRequestEvent*>(event);
    QTreeWidgetItem* item = request ? request->getItem() : nullptr;
    if (!item || m_tree.isReadOnly())
        return false;
    m_tree.getTreeWidget()->editItem(item, 0);
    return true;
}
