#pragma once

#include "BVItemDesigner/Items/GraphicsItemDesignerPropertyHandler.h"

#include <QTreeWidgetItem>

class GraphicsItemDesigner;

/// The explorer's root entry, "Container", which stands for the editor: its grid, snapping and drawing area.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerNavigationRoot : public QTreeWidgetItem,
                                                                   public GraphicsItemDesignerPropertyHandler {
public:
    explicit GraphicsItemDesignerNavigationRoot(GraphicsItemDesigner* designer);

    void fillPropertyGrid() override;
    void propertyChanged(const bv::Property* property) override;
    void propertyDeleteRequested(const bv::Property*) override {}

private:
    GraphicsItemDesigner* m_designer;
};
