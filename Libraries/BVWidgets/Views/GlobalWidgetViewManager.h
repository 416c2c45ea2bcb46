#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Views/WidgetViewManager.h"

namespace bv {

/// The view manager of the program's main window. Close the views before the application object ends.
class BV_WIDGETS_EXPORT GlobalWidgetViewManager : public WidgetViewManager {
public:
    static GlobalWidgetViewManager& instance();

private:
    GlobalWidgetViewManager() = default;
    ~GlobalWidgetViewManager() override = default;
};

} // namespace bv
