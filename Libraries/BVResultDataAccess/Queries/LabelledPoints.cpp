/*
 * Turns stored points into JSON records one at a time and gathers them in an array, which is put
 * under a single data key at the end. Each record is built in scratch memory on the stack and then
 * copied into the memory of the result document. The final call moves both the array and the
 * document out, so it belongs after the last point.
 */
#include "BVResultDataAccess/Queries/LabelledPoints.h"

#include "BVCore/Metadata/MetadataSeries.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVResultDataAccess/Storage/QuantityContainer.h"

LabelledPoints::LabelledPoints(Parameters parameters, LabelOfUID quantityLabel, LabelOfUID seriesLabel)
    : m_parameters(std::move(parameters)), m_quantityLabel(std::move(quantityLabel)),
      m_seriesLabel(std::move(seriesLabel))
{}

void LabelledPoints::add(bv::bson::View point)
{
    // A growing object reserves room for 16 members, whereas its copy takes no more than it needs.
    alignas(std::max_align_t) char buffer[8192];
    bv::JsonAllocator scratch(buffer, sizeof(buffer));
    bv::JsonValue record(rapidjson::kObjectType);
    bv::json::Writer writer(record, scratch);

    for (const auto& [field, label] : m_parameters) {
        // A parameter that the point lacks is left out of its record.
        if (const bv::bson::Element value = point[field])
            writer.add(label, bv::bson::toJsonValue(value, scratch));
    }
    writer.add(MetadataQuantity::getFieldName(), m_quantityLabel(point[MetadataQuantity::getFieldName()].getUInt64()));

    bool hasValues = false;
    for (const bv::bson::Element& member : point) {
        if (QuantityContainer::isValueField(member.getKey())) {
            writer.add(member.getKey(), bv::bson::toJsonValue(member, scratch));
            hasValues = true;
        }
    }
    if (!hasValues)
        writer.add(QuantityContainer::getFieldName(), bv::JsonValue());
    writer.add(MetadataSeries::getFieldName(), m_seriesLabel(point[MetadataSeries::getFieldName()].getUInt64()));

    // The scratch buffer ends with this call, so the copy takes its memory from the result
    // document.
    bv::json::addEntry(m_records, bv::JsonValue(record, m_result.GetAllocator()), m_result.GetAllocator());
}

bv::JsonDocument LabelledPoints::createClearTextResult() &&
{
    m_result.add(DataLakeHelper::getDataFieldName(), std::move(m_records));
    return std::move(m_result);
}
