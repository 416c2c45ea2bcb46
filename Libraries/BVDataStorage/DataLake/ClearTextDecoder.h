#pragma once

#include "BVCore/DataLake/DataLakeAccessCfg.h"
#include "BVDataStorage/Bson/View.h"

namespace DataStorageAPI {

/// Turns the stored documents of one query into labelled records. The configuration and the allocator must outlive it.
class ClearTextDecoder {
public:
    ClearTextDecoder(const bv::DataLakeAccessCfg& access, bv::JsonAllocator& allocator);

    /// Throws when the configuration does not know the document's quantity or series.
    bv::JsonValue createClearTextResult(bv::bson::View document);

    /// The values so far whose type was not the expected one.
    const std::string& getInconsistencies() const { return m_inconsistencies; }

private:
    /// What is looked up once for all documents of a quantity.
    struct Quantity {
        bv::DataPointDecoder decoder;
        std::string expectedType;
        std::vector<std::string> valueKeys;
        /// The second applies to the second element of a tuple.
        bv::ValueProcessing firstChain;
        bv::ValueProcessing secondChain;
    };

    const Quantity& getQuantity(int64_t id);
    const std::string& getSeriesLabel(int64_t id);

    bv::JsonValue decodeValue(const Quantity& quantity, const bv::bson::Element& stored);
    bv::JsonValue transform(bv::JsonValue value, const bv::ValueProcessing& chain);
    bv::JsonValue toCartesian(const bv::JsonValue& tuple, const Quantity& quantity);

    const bv::DataLakeAccessCfg& m_access;
    bv::JsonAllocator& m_allocator;
    /// Holds the record that is being built. Only a large matrix needs more than the buffer.
    alignas(std::max_align_t) char m_scratchBuffer[8192];
    bv::JsonAllocator m_scratch{m_scratchBuffer, sizeof(m_scratchBuffer)};
    std::map<int64_t, Quantity> m_quantities;
    std::map<int64_t, std::string> m_seriesLabels;
    std::string m_inconsistencies;
};

} // namespace DataStorageAPI
