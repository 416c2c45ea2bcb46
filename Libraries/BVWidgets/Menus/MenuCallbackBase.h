#pragma once

#include "BVWidgets/Export.h"

#include <QPoint>

class QWidget;

namespace bv {

class MenuAction;
class MenuManagerHandler;
class MenuRequestWidgetEvent;

/// The mix-in of a widget with a context menu.
class BV_WIDGETS_EXPORT MenuCallbackBase {
public:
    virtual ~MenuCallbackBase() = default;

    /// The parent of the menu.
    virtual QWidget* getMenuWidget() = 0;

    /// Where the menu opens.
    virtual QPoint mapPositionToGlobal(const MenuRequestWidgetEvent* event) const = 0;

    /// Passes the chosen action on to the widget or the handler. True when it was carried out.
    bool handleMenuActionTriggered(const MenuAction* action, const MenuRequestWidgetEvent* event,
                                   const MenuManagerHandler* handler);

protected:
    /// A widget overrides those that it offers. The others log an error and return false.
    virtual bool menuActionClear(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*);
    virtual bool menuActionCopy(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*);
    virtual bool menuActionCut(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*);
    virtual bool menuActionPaste(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*);
    virtual bool menuActionRename(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*);
    virtual bool menuActionSelect(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*);
    virtual bool menuActionSelectAll(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*);
};

} // namespace bv
