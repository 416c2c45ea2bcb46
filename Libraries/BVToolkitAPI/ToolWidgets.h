#pragma once

#include "BVToolkitAPI/Export.h"

#include <list>

class QToolBar;
class QWidget;

namespace bv {
class WidgetView;
}

namespace bvtoolkit {

/// What a starting tool hands back to the toolkit: its tool bar, its views and its status-bar widgets. It owns none
/// of them.
class BV_TOOLKIT_API_EXPORT ToolWidgets {
public:
    ToolWidgets() = default;
    ToolWidgets(const ToolWidgets& other) = default;
    ToolWidgets(ToolWidgets&& other) noexcept;
    ToolWidgets& operator=(const ToolWidgets& other);
    ToolWidgets& operator=(ToolWidgets&& other) noexcept;
    virtual ~ToolWidgets();

    void setToolBar(QToolBar* toolBar) { m_toolBar = toolBar; }
    QToolBar* getToolBar() const { return m_toolBar; }

    void addView(bv::WidgetView* view) { m_views.push_back(view); }
    void setViews(const std::list<bv::WidgetView*>& views) { m_views = views; }
    const std::list<bv::WidgetView*>& getViews() const { return m_views; }

    void addStatusWidget(QWidget* widget) { m_statusWidgets.push_back(widget); }
    void setStatusWidgets(const std::list<QWidget*>& widgets) { m_statusWidgets = widgets; }
    std::list<QWidget*> getStatusWidgets() const { return m_statusWidgets; }

private:
    QToolBar* m_toolBar = nullptr;
    std::list<bv::WidgetView*> m_views;
    std::list<QWidget*> m_statusWidgets;
};

} // namespace bvtoolkit
