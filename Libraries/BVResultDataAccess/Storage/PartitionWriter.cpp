#include "BVResultDataAccess/Storage/PartitionWriter.h"

#include <stdexcept>

void PartitionWriter::add(bv::bson::Builder& document)
{
    // Points of large matrices fill the memory long before there are many of them.
    constexpr size_t maxBatchBytes = 8 << 20;

    m_batch.push_back(document.extract());
    m_batchBytes += m_batch.back().getByteCount();
    if (m_batch.size() >= maxBatchCount || m_batchBytes >= maxBatchBytes)
        flush();
}

void PartitionWriter::flush()
{
    const std::vector<bv::bson::Document> batch = std::exchange(m_batch, {});
    m_batchBytes = 0;
    if (batch.empty())
        return;
    try {
        m_partition.getCollection().insertMany(batch);
    } catch (const std::exception& error) {
        // The database's reason, such as the bound of what the project's owner may store, is what the user can act on.
        throw std::runtime_error(std::string("Insertion of quantity container failed. ") + error.what());
    }
}
