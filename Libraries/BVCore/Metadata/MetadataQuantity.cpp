/*
 * Compares quantities, estimates their memory, and writes them in two JSON forms: one of their
 * own, and one inside a series, where the caller supplies the parameter labels and the IDs are
 * left out. The same table of fields reads both. Units per matrix entry take another way: they
 * live in the free metadata under a key of their own, and a missing or malformed form is read as
 * no answer.
 */
#include "BVCore/Metadata/MetadataQuantity.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Metadata/MemoryEstimate.h"

using namespace bv;

namespace {

// Shared by the table and the series form, so that what a series writes is found again under the
// same names.
constexpr char labelKey[] = "Label";
constexpr char nameKey[] = "Name";
constexpr char parameterIdsKey[] = "DependingParametersIDs";
constexpr char parameterLabelsKey[] = "DependingParametersLabels";
constexpr char tupleKey[] = "TupleDescription";
constexpr char dimensionsKey[] = "Dimensions";
constexpr char entryUnitsKey[] = "Entry Units";

} // namespace

bool MetadataQuantity::operator==(const MetadataQuantity& other) const
{
    return quantityName == other.quantityName && dataDimensions == other.dataDimensions &&
           tupleDescription == other.tupleDescription;
}

uint64_t MetadataQuantity::getMemSize() const
{
    constexpr uint64_t perRecord = 368;
    uint64_t size = perRecord + estimateHeapSize(quantityName) + estimateHeapSize(quantityLabel) +
                    sizeof(uint32_t) * dataDimensions.capacity() +
                    sizeof(std::string) * dependingParameterLabels.capacity() +
                    sizeof(uint64_t) * dependingParameterIds.capacity() + estimateHeapSize(metaData);
    for (const std::string& label : dependingParameterLabels)
        size += estimateHeapSize(label);
    return size;
}

template <>
struct bv::json::FieldTable<MetadataQuantity> {
    // The IDs must be allowed to be absent, since the series form does not write them.
    static constexpr std::tuple fields{Field{labelKey, &MetadataQuantity::quantityLabel},
                                       Field{nameKey, &MetadataQuantity::quantityName},
                                       FieldIfPresent{parameterIdsKey, &MetadataQuantity::dependingParameterIds},
                                       Field{parameterLabelsKey, &MetadataQuantity::dependingParameterLabels},
                                       FieldIfPresent{tupleKey, &MetadataQuantity::tupleDescription},
                                       Field{dimensionsKey, &MetadataQuantity::dataDimensions}};
};

void MetadataQuantity::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void MetadataQuantity::addToJsonObjectOfSeries(json::Writer& writer,
                                               const std::vector<std::string>& parameterLabels) const
{
    writer.add(labelKey, quantityLabel)
        .add(nameKey, quantityName)
        .add(dimensionsKey, dataDimensions)
        .add(tupleKey, tupleDescription)
        .add(parameterLabelsKey, parameterLabels);
}

void MetadataQuantity::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void MetadataQuantity::setEntryUnits(const std::vector<std::vector<std::string>>& units)
{
    // Members can be set on an object only, so free metadata of another type is discarded here.
    if (!metaData.IsObject())
        metaData.SetObject();
    // Without the removal, an earlier list could stay under the same name and be found first.
    metaData.RemoveMember(entryUnitsKey);
    metaData.add(entryUnitsKey, units);
}

std::optional<std::vector<std::string>> MetadataQuantity::getEntryUnits(size_t entry) const
{
    // Free metadata may hold anything; what has not this form says nothing about the units.
    if (!metaData.IsObject())
        return std::nullopt;
    const auto member = metaData.FindMember(entryUnitsKey);
    // The checks run left to right, each guarding the next. With the units {Ohm}, {}, {}, {S},
    // entry 3 gives S, entry 1 an empty list, and entry 4 none.
    if (member == metaData.MemberEnd() || !member->value.IsArray() || entry >= member->value.Size())
        return std::nullopt;
    const JsonValue& units = member->value[static_cast<rapidjson::SizeType>(entry)];
    if (!units.IsArray())
        return std::nullopt;
    std::vector<std::string> texts;
    for (const JsonValue& unit : units.GetArray()) {
        // One element of another type voids the entry, since skipping it would shift the units
        // against the tuple's elements.
        if (!unit.IsString())
            return std::nullopt;
        texts.emplace_back(unit.GetString(), unit.GetStringLength());
    }
    return texts;
}
