/*
 * Turns the numbers of a JSON request into a stored result series, through the single action of a
 * small service. Each label becomes one dataset, made of a curve or matrix quantity and the
 * parameter "x" from the same points. All datasets are described first; the series is then built
 * from the full list, the points are written under it, and the campaign changes are stored last.
 */
#include "BVCore/DataStructures/GenericDataStructMatrix.h"
#include "BVCore/Json/Json.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionMatrix.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "Support/Results/SampleResults.h"

#include <complex>
#include <map>

namespace seriesProbe {

using namespace bv;

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("SeriesProbe") { connectAction("SeriesProbe.Store", this, &Application::store); }

private:
    /// The series "Dataset/<Series>" with one dataset for each of "Quantities": {label: [[x, value], ...]}, all over
    /// the parameter "x", each with points of its own. A quantity of "Rows" by "Columns" matrices has points
    /// [x, entry 0, entry 1, ...] with the entries row by row. With "Polar": [magnitude unit, phase unit] the curves
    /// are complex, of points [x, magnitude, phase].
    void store(JsonDocument& request)
    {
        // The map sorts by label, so the datasets are created in that order and not in the order
        // of the request.
        std::map<std::string, std::vector<std::vector<double>>> quantities;
        json::Reader(request).read("Quantities", quantities);
        std::vector<std::string> polar;
        if (json::exists(request, "Polar"))
            json::Reader(request).read("Polar", polar);
        // Without "Rows" the value is 0, which selects curves; "Columns" then has no effect.
        const uint32_t rows = json::exists(request, "Rows") ? json::getUInt(request, "Rows") : 0;
        const uint32_t columns = json::exists(request, "Columns") ? json::getUInt(request, "Columns") : 0;
        std::list<DatasetDescription> datasets;
        for (const auto& [label, points] : quantities) {
            std::unique_ptr<QuantityDescription> quantity;
            // Exactly one of the two pointers is set. The quantity owns the object from the reset
            // below on, and the pointers remain for calls that belong to the curve or matrix type.
            auto* const curve = rows == 0 ? new QuantityDescriptionCurve : nullptr;
            auto* const matrix = rows == 0 ? nullptr : new QuantityDescriptionMatrix(MatrixEntryPointer(rows, columns));
            quantity.reset(curve ? static_cast<QuantityDescription*>(curve) : matrix);
            quantity->setName(label);
            if (polar.size() == 2)
                quantity->defineQuantityAsComplex(ComplexNumberFormat::Polar, "double", polar[0], polar[1]);
            else
                quantity->defineQuantityAsSingle("double", "V");
            quantity->getMetadataQuantity().quantityLabel = label;
            std::list<Variable> xs, values;
            for (const std::vector<double>& point : points) {
                xs.emplace_back(point.at(0));
                if (curve) {
                    // The point [1, 0.5, 90] gives x = 1 and a complex value with 0.5 in the real
                    // and 90 in the imaginary place. Magnitude and phase are passed as they are,
                    // without conversion.
                    values.push_back(polar.size() == 2 ? Variable(std::complex(point.at(1), point.at(2)))
                                                       : Variable(point.at(1)));
                    continue;
                }
                GenericDataStructMatrix entries(MatrixEntryPointer(rows, columns));
                // The first number is x, the rest are entries: a 2 by 3 matrix needs points of 1 +
                // 6 = 7 numbers.
                entries.setValues(std::vector<Variable>(point.begin() + 1, point.end()));
                matrix->addToValues(std::move(entries));
            }
            // Curve values are handed over together, while matrices were added one by one in the
            // loop.
            if (curve)
                curve->setDataPoints(values);
            DatasetDescription& dataset = datasets.emplace_back();
            auto parameter = test::createParameter("x", "s", std::move(xs));
            parameter->getMetadataParameter().parameterLabel = "x";
            dataset.addParameterDescription(std::move(parameter));
            dataset.setQuantityDescription(std::move(quantity));
        }
        ResultCollectionExtender extender(this);
        // Has to come before the points are processed, because its result tells processDataPoints
        // which series they belong to.
        const uint64_t series = extender.buildSeriesMetadata(datasets, "Dataset/" + json::getString(request, "Series"));
        for (const DatasetDescription& dataset : datasets)
            extender.processDataPoints(&dataset, series);
        extender.storeCampaignChanges();
    }
};

} // namespace seriesProbe

BV_DEFINE_FOUNDATION_EXPORTS(seriesProbe::Application)
