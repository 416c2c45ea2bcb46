#pragma once

#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"
#include "WidgetShell/Export.h"
#include "WidgetShell/Objects/Object.h"

#include <QObject>
#include <QPoint>
#include <list>
#include <map>
#include <memory>

namespace bv {
class TreeWidget;
class TreeWidgetFilter;
} // namespace bv

namespace wsk {

/// An item of the tree, known by an ID that the tree gave it.
class BV_WIDGET_SHELL_EXPORT aTreeWidgetItem : public bv::TreeWidgetItem {
public:
    explicit aTreeWidgetItem(UID id) : m_id(id) {}

    UID id() const { return m_id; }

    /// Selecting this item selects its children too, when the tree does that at all.
    bool getSelectChilds() const { return m_selectChilds; }
    void setSelectChilds(bool select) { m_selectChilds = select; }

private:
    UID m_id;
    bool m_selectChilds = true;
};

/// A tree with a filter line above it, whose items are addressed by ID and by their path of texts.
///
/// Selection changes of the user arrive as one `selectionChangeCompleted`, after the children of newly selected items
/// have followed them when that is enabled. Changes made through the operations here send nothing unless they say so.
class BV_WIDGET_SHELL_EXPORT aTreeWidget : public QObject, public aObject {
    Q_OBJECT

public:
    aTreeWidget(UID uid = 0, UID creator = 0);
    ~aTreeWidget() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* getWidget() override;
    bv::TreeWidget* getTreeWidget() const;
    bv::TreeWidgetFilter* getFilter() const { return m_filter.get(); }

    /// Adds the item below the path of its entity name, making the items of the path that are missing. Returns the ID
    /// of the item; an existing item of that path is updated and keeps its ID.
    UID add(const bv::EntityTreeItem& item);
    /// Adds an item with that text below the parent (0: at the top).
    UID add(UID parent, const QString& text);

    /// 0 when there is none.
    UID getItemUID(const QString& path, char separator = '/') const;
    aTreeWidgetItem* itemFromPath(const QString& path, char separator = '/') const;
    aTreeWidgetItem* itemFromId(UID id) const;
    QString getItemPath(UID id, char separator = '/') const;

    /// Removes every item. With `sendSignals`, selection listeners are told.
    void clear(bool sendSignals = false);
    void deleteItems(const std::list<UID>& ids);

    QString getItemText(UID id) const;
    void setItemText(UID id, const QString& text);
    void setItemIcon(UID id, const QIcon& icon);

    void setItemSelected(UID id, bool selected);
    /// Selects the item alone.
    void setSingleItemSelected(UID id, bool selected);
    void toggleItemSelection(UID id);
    bool isItemSelected(UID id) const;
    std::list<UID> selectedItems() const;
    /// With `sendSignals`, `selectionChangeCompleted` follows.
    void deselectAllItems(bool sendSignals);

    bool isItemExpanded(UID id) const;
    void setItemExpanded(UID id, bool expanded);
    /// Opens the way to the item.
    void expandAllParents(UID id);

    void setMultiSelectionEnabled(bool enabled);
    void setSortingEnabled(bool enabled);
    void setAutoSelectAndDeselectChildrenEnabled(bool enabled) { m_autoSelectChildren = enabled; }
    void setFilterVisible(bool visible);
    void setChildItemsVisibleWhenApplyingFilter(bool visible) { m_childrenVisibleOnFilter = visible; }

    /// While set, selection changes send nothing and children do not follow.
    void setSelectionHandlingSuppressed(bool suppressed) { m_suppressSelectionHandling = suppressed; }
    bool isSelectionHandlingSuppressed() const { return m_suppressSelectionHandling; }

    /// A read-only tree can be browsed and selected, but items cannot be renamed.
    void setIsReadOnly(bool readOnly);
    bool isReadOnly() const { return m_isReadOnly; }
    void setEnabled(bool enabled);

Q_SIGNALS:
    void selectionChangeCompleted();
    void itemTextChanged(QTreeWidgetItem* item, int column);
    /// The pointer came onto the item.
    void itemFocused(QTreeWidgetItem* item);
    /// The pointer left the items, to empty space or out of the tree.
    void itemHoverEnded();
    void contextMenuRequest(QTreeWidgetItem* item, const QPoint& position);

private:
    aTreeWidgetItem* createItem(QTreeWidgetItem* parent, const QString& text);
    aTreeWidgetItem* requireItem(UID id, const char* caller) const;
    void forgetItem(QTreeWidgetItem* item);
    /// The current item, when it is the one that goes or lies below it, is current no more.
    void releaseCurrentItem(const QTreeWidgetItem& going);
    void slotSelectionChanged();
    void updateEditableFlags();

    std::unique_ptr<bv::TreeWidgetFilter> m_filter;
    std::map<UID, aTreeWidgetItem*> m_items;
    std::map<UID, bool> m_editable;
    UID m_lastItemId = 0;
    std::list<UID> m_lastSelection;
    bool m_autoSelectChildren = false;
    bool m_childrenVisibleOnFilter = false;
    bool m_suppressSelectionHandling = false;
    bool m_isReadOnly = false;
    bool m_isChangingSelection = false;
    bool m_isHovering = false;
};

} // namespace wsk
