#include "SpiceExecutor/Runner/SimulationResults.h"

namespace bv::spice {

SimulationResults& SimulationResults::getInstance()
{
    static SimulationResults* const instance = new SimulationResults;
    return *instance;
}

} // namespace bv::spice
