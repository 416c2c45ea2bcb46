/*
 * Lets a caller read a curve's stored data by entity name: the Probe.Curve action resolves the
 * name, loads the curve entity and returns the result of the curve's own query as JSON.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVResultDataAccess/Queries/DataLakeAccessor.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"

namespace curveProbe {

using namespace bv;

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("CurveProbe") { connectAction("Probe.Curve", this, &Application::readCurve); }

private:
    /// The points of the curve entity "Name", as the plot's query finds them.
    std::string readCurve(JsonDocument& request)
    {
        EntityInformation information;
        // The lookup fills the information that the entity is loaded from, so an unknown name has
        // to stop here.
        if (!ModelServiceAPI::getEntityInformation(json::getString(request, "Name"), information))
            throw std::runtime_error("No such curve");
        const auto curve = EntityAPI::require<EntityResult1DCurve>(information);
        return DataLakeAccessor::executeQuery(curve->getCurve().getDataAccessConfig()).toJson();
    }
};

} // namespace curveProbe

BV_DEFINE_FOUNDATION_EXPORTS(curveProbe::Application)
