#pragma once

#include "BVGui/Navigation/NavigationTreeItemCfg.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QTreeWidgetItem;

namespace bv {

class LineEdit;
class TreeWidget;

/// A search line above a tree, which hides the items that neither contain the text nor lead to one that does.
///
/// It filters on Return and on every change of the text, unless one of those widget flags is cleared. The object has
/// no Qt parent; when it ends it deletes its widgets, a tree that was handed in included.
class BV_WIDGETS_EXPORT TreeWidgetFilter : public QObject, public WidgetBase {
    Q_OBJECT

public:
    /// An item with this navigation flag keeps its visibility, and so does everything below it.
    static constexpr auto exemptFlag = static_cast<NavigationTreeItemCfg::ItemFlag>(0x8);

    /// Creates a tree if it is given none.
    explicit TreeWidgetFilter(QWidget* parent = nullptr, TreeWidget* tree = nullptr, int filterColumn = 0);
    ~TreeWidgetFilter() override;

    QWidget* getQWidget() override { return m_container; }
    const QWidget* getQWidget() const override { return m_container; }

    LineEdit* getFilterLineEdit() const { return m_filterEdit; }
    TreeWidget* getTreeWidget() const { return m_tree; }

    /// Ignores case, and expands the way to each match.
    virtual void applyFilter(const QString& filterText);
    virtual void clearFilter();

Q_SIGNALS:
    void filterChanged(const QString& filterText);
    void filterCleared();

public Q_SLOTS:
    void slotReturnPressed();
    void slotTextChanged();

private:
    void dispatchFilter(const QString& text);

    /// Returns whether anything below the item matches.
    bool filterChilds(QTreeWidgetItem& parent, const QString& text);
    void setAllVisible(QTreeWidgetItem& parent);

    int m_filterColumn;
    QString m_lastFilterText;
    QPointer<QWidget> m_container;
    LineEdit* m_filterEdit;
    TreeWidget* m_tree;
};

} // namespace bv
