#pragma once

#include "BVItemDesigner/Export.h"
#include "BVWidgets/Trees/TreeWidget.h"

#include <QStringList>

#include <list>
#include <map>
#include <memory>

class GraphicsItemDesigner;
class GraphicsItemDesignerExportConfig;
class GraphicsItemDesignerItemBase;
class GraphicsItemDesignerNavigationRoot;
class GraphicsItemDesignerPropertyHandler;

namespace bv {
class GraphicsItemCfg;
}

/// The explorer: the register of the designed items under unique names, which keeps its selection, the scene's and
/// the property grid in step, and builds the configuration that is exported.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerNavigation : public bv::TreeWidget {
    Q_OBJECT

public:
    explicit GraphicsItemDesignerNavigation(GraphicsItemDesigner* designer, QWidget* parent = nullptr);

    /// With keepName the item keeps its stored name, unless that is taken; otherwise, or then, it is named after its
    /// kind with the first free suffix.
    void addDesignerItem(GraphicsItemDesignerItemBase* item, bool keepName);
    void removeDesignerItems(const QStringList& names);
    void removeSelectedDesignerItems();
    void removeAllDesignerItems();

    std::list<GraphicsItemDesignerItemBase*> getCurrentDesignerSelection() const;
    void setCurrentSelection(const QStringList& names);
    bool updateItemName(const QString& oldName, const QString& newName);

    /// One item gives a copy of its configuration, several a group of copies; always at (0, 0). Null when there is
    /// nothing to export.
    std::unique_ptr<bv::GraphicsItemCfg> generateConfig(const GraphicsItemDesignerExportConfig& config) const;

    const std::list<GraphicsItemDesignerItemBase*>& getDesignerItems() const { return m_items; }
    GraphicsItemDesignerNavigationRoot* getRootItem() const { return m_root; }
    GraphicsItemDesignerPropertyHandler* getCurrentHandler() const { return m_currentHandler; }

public Q_SLOTS:
    void slotSelectionChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::list<GraphicsItemDesignerItemBase*> m_items;
    std::map<QString, GraphicsItemDesignerItemBase*> m_itemsByName;
    bool m_selectionBlocked = false;
    GraphicsItemDesigner* m_designer;
    GraphicsItemDesignerNavigationRoot* m_root;
    GraphicsItemDesignerPropertyHandler* m_currentHandler = nullptr;
};
