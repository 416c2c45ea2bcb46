#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Delegates/TreeItemDelegate.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"

#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <list>
#include <memory>
#include <vector>

namespace bv {

/// A tree whose items are found by their texts in column 0, and whose columns keep their widths when the style changes.
class BV_WIDGETS_EXPORT TreeWidget : public QTreeWidget, public WidgetBase {
    Q_OBJECT

public:
    explicit TreeWidget(QWidget* parent = nullptr);
    ~TreeWidget() override;

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    /// Merges, level by level, into the items of the same text. Returns the top-level item.
    QTreeWidgetItem* addItem(const TreeWidgetItemInfo& info);

    /// Takes, at each level, the first child with that text. Null when there is none.
    QTreeWidgetItem* findItem(const QString& path, char delimiter = '/') const;
    QTreeWidgetItem* findItem(QTreeWidgetItem* parent, const QStringList& parts) const;
    bool itemExists(const QString& path, char delimiter = '/') const { return findItem(path, delimiter); }

    /// At any depth, depth first.
    QTreeWidgetItem* findItemByText(QTreeWidgetItem* parent, const QString& text) const;
    bool itemTextExists(const QString& text) const { return itemTextExists(invisibleRootItem(), text); }
    bool itemTextExists(QTreeWidgetItem* parent, const QString& text) const { return findItemByText(parent, text); }

    QString getItemPath(const QTreeWidgetItem* item, char delimiter = '/') const;
    std::list<QTreeWidgetItem*> getCheckedItems();

    /// Sends `itemSelectionChanged` once.
    void deselectAll();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// A click on a selected item renames it only when it is the one item that the user's previous click chose.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private Q_SLOTS:
    void slotColorStyleAboutToChange();
    void slotColorStyleChanged();

private:
    std::unique_ptr<TreeItemDelegate> m_delegate;
    std::vector<int> m_columnWidths;
    /// The item that the user's last click chose alone, until the selection changes otherwise.
    QPersistentModelIndex m_chosenByClick;
    bool m_pressRepeatsChoice = false;
    bool m_handlingMouse = false;
};

} // namespace bv
