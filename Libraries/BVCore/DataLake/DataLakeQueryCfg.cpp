#include "BVCore/DataLake/DataLakeQueryCfg.h"

#include "BVCore/Json/Json.h"

using namespace bv;

bool DataLakeQueryCfg::operator==(const DataLakeQueryCfg& other) const
{
    return m_parameters == other.m_parameters && m_quantity == other.m_quantity &&
           m_seriesMetadata == other.m_seriesMetadata && m_seriesLabel == other.m_seriesLabel &&
           m_collectionName == other.m_collectionName && m_matrixDimensions == other.m_matrixDimensions;
}

void DataLakeQueryCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Parameters", m_parameters)
        .add("SeriesMD", m_seriesMetadata)
        .add("Quantities", m_quantity)
        .add("SeriesLabel", m_seriesLabel)
        .add("CollectionName", m_collectionName)
        .add("MatrixDimensions", m_matrixDimensions);
}

void DataLakeQueryCfg::setFromJsonObject(const ConstJsonObject& object)
{
    m_parameters.splice(m_parameters.end(), json::get<Comparisons>(object, "Parameters"));
    m_seriesMetadata.splice(m_seriesMetadata.end(), json::get<Comparisons>(object, "SeriesMD"));
    json::Reader(object)
        .read("Quantities", m_quantity)
        .read("SeriesLabel", m_seriesLabel)
        .read("CollectionName", m_collectionName)
        .read("MatrixDimensions", m_matrixDimensions);
}
