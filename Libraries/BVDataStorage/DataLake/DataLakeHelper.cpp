#include "BVDataStorage/DataLake/DataLakeHelper.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Metadata/MetadataSeries.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/DataLake/ClearTextDecoder.h"

#include <mutex>
#include <set>

using namespace bv;
using DataStorageAPI::DataLakeAPI;

JsonDocument DataLakeHelper::executeQuery(const DataLakeAccessCfg& access, const mongo::FindOptions& options,
                                          std::string& inconsistencies)
{
    createDefaultIndexesOnce(access.getCollectionName());

    JsonDocument result;
    JsonAllocator& allocator = result.GetAllocator();
    JsonArray records;
    DataStorageAPI::ClearTextDecoder decoder(access, allocator);
    for (const auto& [ending, query] : access.getQueriesByCollection()) {
        const bson::Document filter = bson::fromJson(query);
        if (ending.empty())
            throw std::runtime_error("No collection name provided");

        const DataLakeAPI partition(access.getCollectionName(), ending);
        for (const bson::Document& document : partition.getCollection().find(filter, options))
            json::addEntry(records, decoder.createClearTextResult(document), allocator);
    }

    result.add(getDataFieldName(), std::move(records));
    inconsistencies = decoder.getInconsistencies();
    return result;
}

void DataLakeHelper::createDefaultIndexes(const std::string& collectionName)
{
    createDefaultIndexes(DataLakeAPI(collectionName, getResultCollectionEnding()));
    createDefaultIndexes(DataLakeAPI(collectionName, getTransformedCollectionEnding()));
}

void DataLakeHelper::createDefaultIndexes(const DataLakeAPI& partition)
{
    partition.getCollection().createIndex(getDefaultIndexHint());
}

void DataLakeHelper::createDefaultIndexesOnce(const std::string& collectionName)
{
    static std::mutex mutex;
    static std::set<std::string> indexed;

    const std::lock_guard lock(mutex);
    if (!indexed.contains(collectionName)) {
        createDefaultIndexes(collectionName);
        indexed.insert(collectionName);
    }
}

bson::Document DataLakeHelper::getDefaultIndexHint()
{
    return bson::document(MetadataQuantity::getFieldName(), 1, MetadataSeries::getFieldName(), 1);
}

const std::string DataLakeHelper::m_resultDataField = "Data";
