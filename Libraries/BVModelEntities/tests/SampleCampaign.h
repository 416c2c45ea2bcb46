/*
 * Builds one small metadata campaign in memory for use as test data: two series, each with
 * parameters, quantities and free JSON metadata. Two lambdas fill the parameter and quantity
 * structs from a few arguments, the series are assembled from them, and the campaign takes both
 * series before its overview is updated. UIDs tie the parts together: a quantity lists the
 * parameters it depends on by the same numbers under which these were added to its series.
 */
#pragma once

#include "BVCore/Metadata/MetadataCampaign.h"
#include "BVCore/Types/UID.h"

namespace bv::test {

inline JsonDocument parseMetadata(std::string_view text)
{
    JsonDocument metadata;
    metadata.fromJson(text);
    return metadata;
}

/// "Dataset/Sweep" has the complex 3 x 4 matrix "S" over frequency and the complex 2 x 2 matrix "Z" over frequency and
/// length. "Dataset/Static" has the plain "Voltage" over length.
inline MetadataCampaign createSampleCampaign()
{
    const auto parameter = [](UID uid, const char* name, const char* type, const char* unit) {
        MetadataParameter result;
        result.parameterUID = uid;
        result.parameterName = result.parameterLabel = name;
        result.typeName = type;
        result.unit = unit;
        return result;
    };
    const auto quantity = [](UID uid, const char* name, std::vector<uint32_t> size, std::vector<UID> parameters) {
        // The number of dimensions decides the kind: {3, 4} has two, so its tuples hold two
        // doubles without a unit, while {1} gives a single double in V. This has to be read before
        // size is moved away below.
        const bool isComplex = size.size() == 2;
        MetadataQuantity result;
        result.quantityUID = uid;
        result.quantityName = result.quantityLabel = name;
        result.dataDimensions = std::move(size);
        result.dependingParameterIds = std::move(parameters);
        result.tupleDescription.setTupleTypeName(isComplex ? "Complex" : "");
        result.tupleDescription.setTupleFormatName(isComplex ? "Cartesian" : "");
        result.tupleDescription.setTupleElementDataTypes(std::vector<std::string>(isComplex ? 2 : 1, "double"));
        result.tupleDescription.setTupleUnits(std::vector<std::string>(isComplex ? 2 : 1, isComplex ? "" : "V"));
        result.metaData = parseMetadata(R"({"Probe":[1,2.0]})");
        return result;
    };

    MetadataSeries sweep("Dataset/Sweep");
    sweep.setLabel(sweep.getName());
    // The top bit is set, so this index does not fit a signed 64-bit integer.
    sweep.setIndex(0x8000'0000'0000'0001);
    sweep.addParameter(parameter(1, "Frequency", "double", "GHz"));
    sweep.addParameter(parameter(2, "Length", "int32", "mm"));
    sweep.addQuantity(quantity(11, "S", {3, 4}, {1}));
    sweep.addQuantity(quantity(12, "Z", {2, 2}, {1, 2}));
    sweep.setMetadata(parseMetadata(R"({"a":1,"b":{"c":"x"}})"));

    MetadataSeries fixed("Dataset/Static");
    fixed.setLabel(fixed.getName());
    fixed.setIndex(102);
    // The same UID 2 as in the sweep, so both series refer to one and the same parameter.
    fixed.addParameter(parameter(2, "Length", "int32", "mm"));
    fixed.addQuantity(quantity(13, "Voltage", {1}, {2}));
    fixed.setMetadata(parseMetadata(R"({"b":{"c":"y"},"d":[1,2,3]})"));

    MetadataCampaign campaign;
    campaign.setMetadata(parseMetadata(R"({"Lab":{"Room":12,"Gain":1.0}})"));
    campaign.addSeriesMetadata(sweep);
    campaign.addSeriesMetadata(fixed);
    campaign.updateMetadataOverview();
    return campaign;
}

} // namespace bv::test
