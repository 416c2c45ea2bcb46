#pragma once

#include "BVToolkitWidgets/Export.h"

#include "BVWidgets/Views/WidgetView.h"

namespace bv {
class GraphicsView;
}

/// A dockable view that hosts a graphics view, into which its owner builds a scene.
class BV_TOOLKIT_WIDGETS_EXPORT ExportableGraphicsView : public bv::WidgetView {
    Q_OBJECT

public:
    /// The view ends its container, and with it the graphics view and its scene.
    ExportableGraphicsView();

    QWidget* getViewWidget() override { return m_container; }
    bv::GraphicsView* getGraphicsView() const { return m_graphicsView; }

private:
    QWidget* m_container;
    bv::GraphicsView* m_graphicsView;
};
