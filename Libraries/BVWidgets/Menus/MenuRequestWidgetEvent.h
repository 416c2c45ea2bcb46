#pragma once

#include "BVGui/Menus/MenuRequestData.h"
#include "BVWidgets/Events/WidgetEvent.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Menus/MenuCallbackBase.h"

#include <QPoint>

#include <memory>

namespace bv {

/// A request for a context menu at a position, in the coordinates that its callback maps to the screen.
class BV_WIDGETS_EXPORT MenuRequestWidgetEvent : public WidgetEvent {
public:
    MenuRequestWidgetEvent(MenuCallbackBase* callback, const QPoint& position)
        : WidgetEvent(callback->getMenuWidget()), m_callback(callback), m_position(position)
    {}

    /// What the services are told about the request. Null when no menu is to be shown.
    virtual std::unique_ptr<MenuRequestData> createRequestData(const MenuManagerHandler* handler) const = 0;

    MenuCallbackBase* getMenuCallback() const { return m_callback; }

    const QPoint& getPosition() const { return m_position; }
    void setPosition(const QPoint& position) { m_position = position; }

private:
    MenuCallbackBase* m_callback;
    QPoint m_position;
};

} // namespace bv
