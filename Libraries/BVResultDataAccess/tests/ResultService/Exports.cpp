/*
 * Registers a small service application whose actions exercise the result data access library:
 * storing campaign metadata, building plots, reading a stored curve, querying a partition and
 * looking up a collection name. The constructor binds each action name to a private handler, and
 * handlers that need input read it from the JSON request. No handler keeps state in the
 * application, so the actions share only what has been stored.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVModelEntities/Metadata/MetadataEntityInterface.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVResultDataAccess/Metadata/ProjectToCollectionConverter.h"
#include "BVResultDataAccess/Plots/PlotBuilder.h"
#include "BVResultDataAccess/Queries/DataLakeAccessor.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "Support/Results/SampleResults.h"

namespace results {

using namespace bv;

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("ResultService")
    {
        // Handlers differ in signature: this one takes no request and returns nothing, while
        // others return a JSON string or a ReturnMessage.
        connectAction("Results.CreateCampaign", this, &Application::createCampaign);
        connectAction("Results.Plot", this, &Application::plot);
        connectAction("Results.ReadCurve", this, &Application::readCurve);
        connectAction("Results.QueryPolar", this, &Application::queryPolar);
        connectAction("Results.FindCollection", this, &Application::findCollection);
    }

private:
    void createCampaign() { MetadataEntityInterface().storeCampaign(MetadataCampaign()); }

    /// One plot with one curve for each of the "Plots".
    void plot(JsonDocument& request)
    {
        // One extender and one builder serve all requested names. The builder is declared second,
        // so it is destroyed before the extender it was given.
        ResultCollectionExtender extender(this);
        PlotBuilder builder(extender, this);
        for (const std::string& name : json::getStringList(request, "Plots")) {
            Plot1DCurveCfg curve;
            curve.setTitle("Gain");
            builder.addCurve(DatasetDescription(), curve, "Empty", MetadataQuantity());

            DatasetDescription dataset = test::createLowPass(1001);
            const MetadataQuantity& quantity = dataset.getQuantityDescription()->getMetadataQuantity();
            builder.addCurve(std::move(dataset), curve, name, quantity);

            Plot1DCfg plot;
            // The requested name labels the curve and also forms the entity name, so "A" is stored
            // as "Results/A".
            plot.setEntityName("Results/" + name);
            builder.buildPlot(plot, true);
            builder.buildPlot(plot, true);
        }
    }

    std::string readCurve(JsonDocument& request)
    {
        // The entity is looked up by ID and version together; its own data access configuration
        // then defines the query.
        const auto curve = EntityAPI::require<EntityResult1DCurve>(json::getUInt64(request, "ID"),
                                                                   json::getUInt64(request, "Version"));
        return DataLakeAccessor::executeQuery(curve->getCurve().getDataAccessConfig()).toJson();
    }

    std::string queryPolar(JsonDocument& request)
    {
        // Two double components describe each polar value: the first has no unit, the second is in
        // radians.
        const TupleInstance polar =
            TupleDescriptionComplex().createInstance(ComplexNumberFormat::Polar, {"", "rad"}, {"double", "double"});
        DataLakeAccessor accessor(this);
        // The accessor gathers partition, series and quantity over these calls, so executeQuery()
        // has to come last.
        accessor.accessPartition(json::getString(request, "Collection"));
        accessor.createQueryDescriptionsSeries({}, "");
        accessor.createQueryDescriptionQuantity({"Gain", "", "", polar});
        return accessor.executeQuery().toJson();
    }

    ReturnMessage findCollection(JsonDocument& request)
    {
        const ProjectToCollectionConverter converter(getSessionServiceURL());
        return ReturnMessage::ok(converter.nameCorrespondingCollection(json::getString(request, "Name"), "ada", "pw"));
    }
};

} // namespace results

// Stands outside the namespace, hence the qualified class name.
BV_DEFINE_FOUNDATION_EXPORTS(results::Application)
