/*
 * Creates the one shared view manager on the first call of instance().
 */
#include "BVWidgets/Views/GlobalWidgetViewManager.h"

namespace bv {

GlobalWidgetViewManager& GlobalWidgetViewManager::instance()
{
    static GlobalWidgetViewManager manager;
    return manager;
}

} // namespace bv
