#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv {

/// A view of the custom type around any widget, which it takes over.
class BV_WIDGETS_EXPORT BasicWidgetView : public WidgetView {
public:
    explicit BasicWidgetView(QWidget* widget, QWidget* parent = nullptr)
        : WidgetView(WidgetViewBase::ViewType::Custom, parent), m_widget(widget)
    {
        addWidgetToDock(widget);
    }

    QWidget* getViewWidget() override { return m_widget; }

private:
    QWidget* m_widget;
};

} // namespace bv
