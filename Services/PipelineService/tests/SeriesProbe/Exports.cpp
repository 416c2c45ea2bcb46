#include "BVCore/Json/Json.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "Support/Results/SampleResults.h"

#include <map>

namespace seriesProbe {

using namespace bv;

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("SeriesProbe")
    {
        connectAction("SeriesProbe.Store", this, &Application::store);
    }

private:
    /// The series "Dataset/<Series>" with one dataset for each of "Quantities": {label: [[x, value], ...]}, all over
    /// the parameter "x", each with points of its own.
    void store(JsonDocument& request)
    {
        std::map<std::string, std::vector<std::vector<double>>> quantities;
        json::Reader(request).read("Quantities", quantities);
        std::list<DatasetDescription> datasets;
        for (const auto& [label, points] : quantities) {
            auto quantity = std::make_unique<QuantityDescriptionCurve>();
            quantity->setName(label);
            quantity->defineQuantityAsSingle("double", "V");
            quantity->getMetadataQuantity().quantityLabel = label;
            std::list<Variable> xs;
            for (const std::vector<double>& point : points) {
                xs.emplace_back(point.at(0));
                quantity->addDatapoint(Variable(point.at(1)));
            }
            DatasetDescription& dataset = datasets.emplace_back();
            auto parameter = test::createParameter("x", "s", std::move(xs));
            parameter->getMetadataParameter().parameterLabel = "x";
            dataset.addParameterDescription(std::move(parameter));
            dataset.setQuantityDescription(std::move(quantity));
        }
        ResultCollectionExtender extender(this);
        const uint64_t series =
            extender.buildSeriesMetadata(datasets, "Dataset/" + json::getString(request, "Series"));
        for (const DatasetDescription& dataset : datasets)
            extender.processDataPoints(&dataset, series);
        extender.storeCampaignChanges();
    }
};

} // namespace seriesProbe

BV_DEFINE_FOUNDATION_EXPORTS(seriesProbe::Application)
