#pragma once

#include "BVWidgets/Export.h"

#include <DockWidget.h>

namespace bv {

class WidgetView;
class WidgetViewTab;

/// The dock of a view. It never closes by itself, but passes every request on.
class BV_WIDGETS_EXPORT WidgetViewDock : public ads::CDockWidget {
    Q_OBJECT

public:
    explicit WidgetViewDock(WidgetView* view, QWidget* parent = nullptr);

    WidgetView* getWidgetView() const { return m_view; }

    /// Null when the dock was created before a view manager was initialized. It then has no buttons and no pin.
    WidgetViewTab* getWidgetViewTab() const { return m_tab; }

    /// Sets the object name, by which saved layouts know the dock.
    void setStoredName(const QString& name);

    void openView() { toggleView(true); }
    void closeView() { toggleView(false); }

    void setCloseButtonVisible(bool visible);
    void setPinButtonVisible(bool visible);
    void setIsPinned(bool pinned);
    bool getIsPinned() const;

Q_SIGNALS:
    void dockResized(const QSize& newSize);
    void dockCloseRequested();
    void dockPinnedChanged(bool isPinned);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WidgetView* m_view;
    WidgetViewTab* m_tab;
};

} // namespace bv
