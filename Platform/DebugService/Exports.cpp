/*
 * Defines the debug service's application, which adds only a name to its base, and exports it as a
 * foundation.
 */
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"

namespace debugService {

class Application : public bv::ApplicationBase {
public:
    Application() : ApplicationBase("DebugService") {}
};

} // namespace debugService

BV_DEFINE_FOUNDATION_EXPORTS(debugService::Application)
