/*
 * Shows a property grid in a dockable view, which has to own both the grid object and the widget
 * that the grid provides.
 */
#pragma once

#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv {

class BV_WIDGETS_EXPORT PropertyGridView : public WidgetView {
public:
    explicit PropertyGridView(QWidget* parent = nullptr) : PropertyGridView(nullptr, parent) {}

    /// Takes the grid over, or creates one.
    PropertyGridView(PropertyGrid* grid, QWidget* parent)
        : WidgetView(WidgetViewBase::ViewType::Properties, parent), m_grid(grid ? grid : new PropertyGrid)
    {
        // Makes the view's destructor delete the grid as a child, ahead of the docked widget,
        // which the grid may delete itself.
        m_grid->setParent(this);
        addWidgetInterfaceToDock(m_grid);
    }

    QWidget* getViewWidget() override { return m_grid->getQWidget(); }
    PropertyGrid* getPropertyGrid() const { return m_grid; }

private:
    PropertyGrid* m_grid;
};

} // namespace bv
