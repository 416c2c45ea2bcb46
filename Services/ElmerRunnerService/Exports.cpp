#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "GetdpRunnerService/Application/Application.h"

namespace bv::getdp {

/// The same solver under the second name: its page, solver class and texts differ, GetDP still does the work.
class ElmerApplication : public Application {
public:
    ElmerApplication() : Application(SolverFlavour::elmer()) {}
};

} // namespace bv::getdp

BV_DEFINE_FOUNDATION_EXPORTS(bv::getdp::ElmerApplication)
