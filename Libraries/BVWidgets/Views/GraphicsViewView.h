/*
 * Shows a graphics view in a dockable view and passes the entity name on to it when the view is
 * renamed.
 */
#pragma once

#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv {

class BV_WIDGETS_EXPORT GraphicsViewView : public WidgetView {
public:
    explicit GraphicsViewView(QWidget* parent = nullptr) : GraphicsViewView(nullptr, parent) {}

    /// Takes the graphics view over, or creates one.
    GraphicsViewView(GraphicsView* view, QWidget* parent)
        : WidgetView(WidgetViewBase::ViewType::Graphics, parent), m_view(view ? view : new GraphicsView)
    {
        // The graphics view is itself the docked widget, so the base class deletes it and it needs
        // no parent here.
        addWidgetInterfaceToDock(m_view);
    }

    QWidget* getViewWidget() override { return m_view; }
    GraphicsView* getGraphicsView() const { return m_view; }
    void viewRenamed() override { m_view->setGraphicsViewName(getViewData().getEntityName()); }

private:
    GraphicsView* m_view;
};

} // namespace bv
