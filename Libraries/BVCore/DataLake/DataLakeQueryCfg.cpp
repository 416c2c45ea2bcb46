#include "BVCore/DataLake/DataLakeQueryCfg.h"

#include "BVCore/Json/Json.h"

using namespace bv;

bool DataLakeQueryCfg::operator==(const DataLakeQueryCfg& other) const
{
    return m_parameters == other.m_parameters && m_quantity == other.m_quantity &&
           m_seriesMetadata == other.m_seriesMetadata && m_seriesLabel == other.m_seriesLabel &&
           m_collectionName == other.m_collectionName && m_matrixDimensions == other.m_matrixDimensions;
}

template <>
struct bv::json::FieldTable<DataLakeQueryCfg> {
    static constexpr std::tuple fields{json::Field{"Parameters", &DataLakeQueryCfg::m_parameters},
                                       json::Field{"SeriesMD", &DataLakeQueryCfg::m_seriesMetadata},
                                       json::Field{"Quantities", &DataLakeQueryCfg::m_quantity},
                                       json::Field{"SeriesLabel", &DataLakeQueryCfg::m_seriesLabel},
                                       json::Field{"CollectionName", &DataLakeQueryCfg::m_collectionName},
                                       json::Field{"MatrixDimensions", &DataLakeQueryCfg::m_matrixDimensions}};
};

void DataLakeQueryCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void DataLakeQueryCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}
