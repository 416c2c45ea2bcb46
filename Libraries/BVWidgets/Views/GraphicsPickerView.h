/*
 * Shows a graphics picker in a dockable view, which has to own both the picker object and the
 * widget that the picker provides.
 */
#pragma once

#include "BVWidgets/GraphicsPicker/GraphicsPicker.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv {

class BV_WIDGETS_EXPORT GraphicsPickerView : public WidgetView {
public:
    explicit GraphicsPickerView(QWidget* parent = nullptr) : GraphicsPickerView(nullptr, parent) {}

    /// Takes the picker over, or creates one.
    GraphicsPickerView(GraphicsPicker* picker, QWidget* parent)
        : WidgetView(WidgetViewBase::ViewType::GraphicsPicker, parent), m_picker(picker ? picker : new GraphicsPicker)
    {
        // As a child of the view, the picker is deleted by the view's destructor before the docked
        // widget. Docking takes care of the widget alone.
        m_picker->setParent(this);
        addWidgetInterfaceToDock(m_picker);
    }

    QWidget* getViewWidget() override { return m_picker->getQWidget(); }
    GraphicsPicker* getGraphicsPicker() const { return m_picker; }

private:
    GraphicsPicker* m_picker;
};

} // namespace bv
