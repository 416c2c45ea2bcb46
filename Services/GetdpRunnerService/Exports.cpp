#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "GetdpRunnerService/Application/Application.h"

namespace bv::getdp {

/// The service under the name of its solver program.
class GetdpApplication : public Application {
public:
    GetdpApplication() : Application(SolverFlavour::getdp()) {}
};

} // namespace bv::getdp

BV_DEFINE_FOUNDATION_EXPORTS(bv::getdp::GetdpApplication)
