#pragma once

#include "BVViewer/Export.h"
#include "BVWidgets/Views/WidgetView.h"

#include <QPointer>

namespace bv::viewer {
class Viewer;
}

namespace bv {

class Color;

/// The dockable view of a viewer. The viewer ends with the view, or with its model if that goes first.
class BV_VIEWER_EXPORT ViewerView : public WidgetView {
public:
    ViewerView(UID modelID, UID viewerID, double scaleWidth, double scaleHeight, const Color& background,
               const Color& foreground, QWidget* parent);
    ~ViewerView() override;

    /// An empty widget once the model is gone.
    QWidget* getViewWidget() override;

    /// Null once the model is gone.
    viewer::Viewer* getViewer() const;

private:
    QWidget* m_frame;
    QPointer<viewer::Viewer> m_viewer;
};

} // namespace bv
