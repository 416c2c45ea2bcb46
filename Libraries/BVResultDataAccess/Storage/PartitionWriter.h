#pragma once

#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/DataLake/DataLakeAPI.h"

#include <vector>

/// Writes documents to a partition of the data lake, in their order and many at a time. Those that are still held when
/// it ends are dropped. A write that fails throws; earlier batches stay.
class PartitionWriter {
public:
    static constexpr size_t maxBatchCount = 5000;

    PartitionWriter(const std::string& collectionName, const std::string& ending) : m_partition(collectionName, ending)
    {}

    /// Leaves the builder empty.
    void add(bv::bson::Builder& document);
    void flush();

private:
    DataStorageAPI::DataLakeAPI m_partition;
    std::vector<bv::bson::Document> m_batch;
    size_t m_batchBytes = 0;
};
