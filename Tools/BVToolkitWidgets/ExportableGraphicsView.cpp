/*
 * Builds a dockable view from a container with an empty row at the top and a graphics view below
 * it that takes the rest of the height.
 */
#include "BVToolkitWidgets/ExportableGraphicsView.h"

#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ExportableGraphicsView::ExportableGraphicsView() : bv::WidgetView(bv::WidgetViewBase::ViewType::Custom)
{
    m_container = new QWidget(getViewDockWidget());
    auto* layout = new QVBoxLayout(m_container);
    layout->addLayout(new QHBoxLayout);
    m_graphicsView = new bv::GraphicsView(m_container);
    layout->addWidget(m_graphicsView, 1);
    addWidgetToDock(m_container);
}
