#pragma once

#include "BVItemDesigner/Export.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"

namespace bv {
class GraphicsItemCfg;
}

/// Shows the designed item as the graphics editor builds it from its configuration.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerPreview : public bv::GraphicsView {
    Q_OBJECT

public:
    explicit GraphicsItemDesignerPreview(QWidget* parent = nullptr);

    /// Replaces the shown item; a configuration that cannot be built leaves the preview empty.
    void updateCurrentItem(const bv::GraphicsItemCfg* config);
    bv::GraphicsItem* getCurrentItem() const { return m_currentItem; }

private:
    bv::GraphicsItem* m_currentItem = nullptr;
};
