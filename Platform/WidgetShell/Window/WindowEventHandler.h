#pragma once

#include "WidgetShell/Export.h"

namespace wsk {

/// Asked before a window closes.
class BV_WIDGET_SHELL_EXPORT aWindowEventHandler {
public:
    virtual ~aWindowEventHandler();

    /// False keeps the window open.
    virtual bool closeEvent() = 0;
};

} // namespace wsk
