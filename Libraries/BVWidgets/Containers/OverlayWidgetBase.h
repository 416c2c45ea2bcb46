#pragma once

#include "BVGui/Types/Alignment.h"
#include "BVWidgets/Export.h"

#include <QFrame>

namespace bv {

/// A frame that floats over another widget, whose size it takes within its own minimum and maximum.
///
/// It is a child of that widget and not a window, so it stays in place with any window system. Its event filter sees
/// the widget and all its ancestors.
class BV_WIDGETS_EXPORT OverlayWidgetBase : public QFrame {
public:
    explicit OverlayWidgetBase(QWidget* overlaidWidget, Alignment alignment = Alignment::Center,
                               const QMargins& margins = {});

    /// Keeps the overlay from showing itself. It does not hide one that is visible.
    void setOverlayHidden(bool hidden);

    /// The distance from the edges to which the overlay is aligned.
    const QMargins& overlayMargins() const { return m_margins; }
    void setOverlayMargins(const QMargins& margins);
    void setOverlayMargins(int left, int top, int right, int bottom) { setOverlayMargins({left, top, right, bottom}); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

    /// Also hides the overlay while the widget is too small for it.
    void updateOverlayGeometry();

private:
    bool m_overlayHidden = false;
    QMargins m_margins;
    Alignment m_alignment;
};

} // namespace bv
