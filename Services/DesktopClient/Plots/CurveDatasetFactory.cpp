#include "DesktopClient/Plots/CurveDatasetFactory.h"

#include "BVCore/Json/JsonText.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Metadata/MetadataQuantity.h"
#include "BVCore/Metadata/MetadataSeries.h"
#include "BVCore/Units/SIUnits.h"
#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVWidgets/Plots/PlotDataset.h"
#include "DesktopClient/Plots/CurveStyleSequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace {

constexpr uint32_t c_noMatrixIndex = 4294967295u;

std::string firstUnit(const bv::DataPointDecoder& decoder)
{
    const auto& units = decoder.getTupleInstance().getTupleUnits();
    return units.empty() ? std::string() : units.front();
}

bv::DatasetDependencyInfo makeDependency(std::string label, std::string value, std::string unit)
{
    bv::DatasetDependencyInfo dependency;
    dependency.setLabel(std::move(label));
    dependency.setValue(std::move(value));
    dependency.setUnit(std::move(unit));
    return dependency;
}

/// Equal for equal sets, whatever the order of their entries, as the sets' own comparison.
std::string familyKey(const bv::DatasetDependencyInfos& dependencies)
{
    std::vector<std::string> entries;
    for (const auto& dependency : dependencies.getDependencies())
        entries.push_back(dependency.getLabel() + '\x1f' + dependency.getValue() + '\x1f' + dependency.getUnit());
    std::sort(entries.begin(), entries.end());
    std::string key;
    for (const auto& entry : entries)
        key.append(entry).push_back('\x1e');
    return key;
}

/// The stored double itself: rounding to single precision would merge the points of a narrow sweep.
double readXValue(const bv::JsonValue& value)
{
    if (value.IsDouble())
        return value.GetDouble();
    if (value.IsInt())
        return value.GetInt();
    if (value.IsInt64())
        return static_cast<double>(value.GetInt64());
    throw std::invalid_argument("Curve data has not supported type");
}

bool isNotANumber(const bv::Variable& value)
{
    if (value.isNotANumber())
        return true;
    if (value.isDouble())
        return std::isnan(value.getDouble());
    if (value.isFloat())
        return std::isnan(value.getFloat());
    if (value.isComplex())
        return std::isnan(value.getComplex().real()) || std::isnan(value.getComplex().imag());
    return false;
}

} // namespace

std::list<bv::PlotDataset*> CurveDatasetFactory::createCurveDatasets(bv::Plot1DCfg& plot,
                                                                     const bv::Plot1DCurveCfg& curve)
{
    const bv::DataLakeAccessCfg& access = curve.getDataAccessConfig();
    if (access.getAllFieldDecoderSeriesByLabel().empty()) {
        bv::WindowAPI::appendOutputMessage("Curve " + curve.getTitle() +
                                           " cannot be visualised since no series matches the criteria.\n");
        return {};
    }

    std::string inconsistencies;
    const bv::JsonDocument result = DataLakeHelper::executeQuery(access, bv::mongo::FindOptions(), inconsistencies);
    const auto data =
        result.IsObject() ? result.FindMember(DataLakeHelper::getDataFieldName().c_str()) : result.MemberEnd();
    if (!result.IsObject() || data == result.MemberEnd() || !data->value.IsArray() || data->value.Empty()) {
        bv::WindowAPI::appendOutputMessage("Curve " + curve.getTitle() +
                                           " cannot be visualised since the query returned no data.\n");
        return {};
    }

    std::string xAxisUnit;
    std::list<CurveData> curves = createCurves(plot, curve, data->value.GetArray(), xAxisUnit);

    const auto unit = bv::SIUnits::instance().getRegistry().findUnit(xAxisUnit);
    plot.setPhaseInDeg(unit && unit->symbol == bv::SIUnits::getAngleUnitDegrees());

    return createDatasets(plot, curves, curve, xAxisUnit);
}

std::list<CurveDatasetFactory::CurveData> CurveDatasetFactory::createCurves(const bv::Plot1DCfg& plot,
                                                                            const bv::Plot1DCurveCfg& curve,
                                                                            const bv::ConstJsonArray& documents,
                                                                            std::string& xAxisUnit)
{
    using Component = bv::Plot1DAxisCfg::AxisQuantityComponent;
    const std::string& xParameter = plot.getXAxisParameter();
    const std::list<std::string>& secondary = plot.getSecondaryParameter();
    const bool xFromData = plot.getXAxis().getQuantityComponent() == Component::XData;
    const bv::DataLakeAccessCfg& access = curve.getDataAccessConfig();

    // A std::map: the parameters of a point are entered in ascending label order.
    auto parameters = access.getAllFieldDecoderParameterByLabel();
    if (const auto x = parameters.find(xParameter); x != parameters.end()) {
        if (const std::string unit = firstUnit(*x->second); !unit.empty())
            xAxisUnit = unit;
        else
            BV_LOG_AS("CurveDatasetFactory::createCurves", bv::DETAILED_LOG, "No units found for the x-axis parameter");
        parameters.erase(x);
    }

    const std::string yMember = curve.getMatrixIndex() == c_noMatrixIndex
                                    ? std::string("Values")
                                    : "Values_" + std::to_string(curve.getMatrixIndex());
    const std::string quantityMember = MetadataQuantity::getFieldName();
    const std::string seriesMember = MetadataSeries::getFieldName();
    const auto& seriesDecoders = access.getAllFieldDecoderSeriesByLabel();
    const bv::JSONToVariableConverter toVariable;
    const bv::JsonValue nullValue;

    std::list<CurveData> curves;
    std::unordered_map<std::string, CurveData*> curvesByKey;
    size_t notANumberCount = 0;

    for (const bv::JsonValue& document : documents) {
        if (!document.IsObject())
            continue;
        const auto member = [&](const std::string& name) -> const bv::JsonValue* {
            const auto found = document.FindMember(name.c_str());
            return found == document.MemberEnd() ? nullptr : &found->value;
        };
        const bv::JsonValue* xValue = member(xParameter);
        if (xFromData && !xValue)
            continue;

        // Every result carries the labels of its quantity and series; one that does not cannot be told apart.
        const bv::JsonValue* quantityLabel = member(quantityMember);
        const bv::JsonValue* seriesLabel = member(seriesMember);
        if (!quantityLabel || !quantityLabel->IsString() || !seriesLabel || !seriesLabel->IsString())
            continue;
        const auto series = seriesDecoders.find(seriesLabel->GetString());
        if (series == seriesDecoders.end())
            continue;

        bv::DatasetDependencyInfos dependencies;
        bv::DatasetDependencyInfos pointDependencies;
        if (const auto quantity = access.getFieldDecoderQuantityByLabel(quantityLabel->GetString()))
            dependencies.addDependency(makeDependency("Quantity", quantity->getLabel(), firstUnit(*quantity)));
        else
            BV_LOG_AS("CurveDatasetFactory::createCurves", bv::ERROR_LOG, "Quantity decoder has no value");
        dependencies.addDependency(makeDependency("Series", series->second->getLabel(), firstUnit(*series->second)));

        for (const auto& [label, decoder] : parameters) {
            const bv::JsonValue* value = member(label);
            if (!value)
                continue;
            auto dependency =
                makeDependency(label, value->IsNull() ? "Invalid" : bv::json::toJson(*value), firstUnit(*decoder));
            if (std::find(secondary.begin(), secondary.end(), label) != secondary.end())
                pointDependencies.addDependency(std::move(dependency));
            else
                dependencies.addDependency(std::move(dependency));
        }

        const bv::JsonValue* yValue = member(yMember);
        bv::Variable y = toVariable(yValue ? *yValue : nullValue);
        const double x = xFromData ? readXValue(*xValue) : 0.0;
        if (isNotANumber(y) || std::isnan(x)) {
            ++notANumberCount;
            continue;
        }

        // A family is made only for a point that it keeps, so that no family is left empty by skipped points.
        std::string key = familyKey(dependencies);
        auto family = curvesByKey.find(key);
        if (family == curvesByKey.end()) {
            CurveData& created = curves.emplace_back();
            created.dependencies = std::move(dependencies);
            family = curvesByKey.emplace(std::move(key), &created).first;
        }
        family->second->xValues.push_back(x);
        family->second->yValues.push_back(std::move(y));
        family->second->secondaryDependencies.push_back(std::move(pointDependencies));
    }

    if (notANumberCount > 0)
        BV_USER_LOG_AS("CurveDatasetFactory::createCurves", bv::WARNING_LOG,
                       std::to_string(notANumberCount) +
                           " NaN entries were found among the x/y-axis values. Such entries are not included in the "
                           "plot and are skipped.");

    for (const CurveData& family : curves) {
        if (family.xValues.size() != family.yValues.size())
            throw bv::OutOfBoundsException("Number of x and y data points do not match for curve with dependencies: " +
                                           family.dependencies.toJson());
        if (family.xValues.size() != family.secondaryDependencies.size())
            throw bv::OutOfBoundsException(
                "Number of secondary dependencies does not match number of data points for curve with dependencies: " +
                family.dependencies.toJson());
    }
    return curves;
}

std::list<bv::PlotDataset*> CurveDatasetFactory::createDatasets(const bv::Plot1DCfg& plot, std::list<CurveData>& curves,
                                                                const bv::Plot1DCurveCfg& curve,
                                                                const std::string& xAxisUnit)
{
    CurveStyleSequence styles(curve, plot.getVaryLineStyles());
    std::list<bv::PlotDataset*> datasets;
    for (CurveData& family : curves) {
        if (family.xValues.empty())
            continue;
        const bool singlePoint = family.xValues.size() == 1;

        bv::PlotDatasetData data;
        if (family.yValues.front().isComplex()) {
            // The first value decides: a real value in a complex family is a complex number without imaginary part.
            std::vector<std::complex<double>> values;
            values.reserve(family.yValues.size());
            for (const bv::Variable& value : family.yValues)
                values.push_back(value.toComplex());
            data = bv::PlotDatasetData(std::move(family.xValues), std::move(values),
                                       plot.getXAxis().getQuantityComponent(), plot.getYAxis().getQuantityComponent());
        } else {
            data = bv::PlotDatasetData(std::move(family.xValues), convertToDoubles(family.yValues));
        }

        bv::Plot1DCurveCfg styled = curve;
        styles.applyNext(styled, singlePoint);

        auto* dataset = new bv::PlotDataset(nullptr, styled, std::move(data));
        dataset->setXAxisUnit(xAxisUnit);
        dataset->setDependencyInfos(family.dependencies);
        dataset->setSecondaryDependencyInfos(std::move(family.secondaryDependencies));
        datasets.push_back(dataset);
    }
    return datasets;
}

void CurveDatasetFactory::labelXAxis(bv::Plot1DCfg& plot, const bv::Plot1DCurveCfg& curve)
{
    const std::string& parameter = plot.getXAxisParameter();
    const auto decoder = curve.getDataAccessConfig().getFieldDecoderParameterByLabel(parameter);
    if (!decoder) {
        plot.setDataLabelX(parameter);
        return;
    }
    if (!decoder->getLabel().empty())
        plot.setDataLabelX(decoder->getLabel());
    if (const auto& units = decoder->getTupleInstance().getTupleUnits(); units.size() == 1)
        plot.setUnitLabelX(units.front());
}

std::vector<double> CurveDatasetFactory::convertToDoubles(const std::vector<bv::Variable>& values)
{
    std::vector<double> doubles;
    doubles.reserve(values.size());
    for (const bv::Variable& value : values) {
        if (value.isInt32())
            doubles.push_back(value.getInt32());
        else if (value.isInt64())
            doubles.push_back(static_cast<double>(value.getInt64()));
        else if (value.isFloat())
            doubles.push_back(value.getFloat());
        else if (value.isDouble())
            doubles.push_back(value.getDouble());
        else if (value.isComplex())
            doubles.push_back(value.getComplex().real());
        else
            doubles.push_back(0.0);
    }
    return doubles;
}
