#include "BVViewer/Widget/ViewerView.h"

#include "BVViewer/Widget/Viewer.h"

#include <QVBoxLayout>

namespace bv {

ViewerView::ViewerView(UID modelID, UID viewerID, double scaleWidth, double scaleHeight, const Color& background,
                       const Color& foreground, QWidget* parent)
    : WidgetView(WidgetViewBase::ViewType::View3D, parent), m_frame(new QWidget)
{
    // The dock does not notice when its widget is deleted, so it gets a frame that outlives the viewer.
    addWidgetToDock(m_frame);
    m_viewer = new viewer::Viewer(modelID, viewerID, scaleWidth, scaleHeight, background, foreground, m_frame);
    m_viewer->setParentWidgetView(this);

    auto* layout = new QVBoxLayout(m_frame);
    layout->setContentsMargins({});
    layout->addWidget(m_viewer);
}

ViewerView::~ViewerView()
{
    delete m_viewer.data();
}

QWidget* ViewerView::getViewWidget()
{
    return m_viewer ? m_viewer.data() : m_frame;
}

viewer::Viewer* ViewerView::getViewer() const
{
    return m_viewer;
}

} // namespace bv
