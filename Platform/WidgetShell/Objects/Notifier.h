#pragma once

#include "WidgetShell/Export.h"
#include "WidgetShell/Objects/Types.h"

namespace wsk {

/// Receives the events of the objects that it is registered for.
class BV_WIDGET_SHELL_EXPORT aNotifier {
public:
    virtual ~aNotifier();

    virtual void notify(UID sender, std::uint64_t eventType, int info1, int info2) = 0;
};

} // namespace wsk
