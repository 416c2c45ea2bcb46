#pragma once

#include "BVWidgets/Export.h"

class QWidget;

namespace bv {

/// Something that has happened to a widget.
class BV_WIDGETS_EXPORT WidgetEvent {
public:
    explicit WidgetEvent(QWidget* widget = nullptr) : m_widget(widget) {}
    virtual ~WidgetEvent() = default;

    QWidget* getWidget() const { return m_widget; }
    void setWidget(QWidget* widget) { m_widget = widget; }

private:
    QWidget* m_widget;
};

} // namespace bv
