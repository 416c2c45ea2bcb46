#pragma once

#include "BVCore/DataLake/DataLakeAccessCfg.h"
#include "BVDataStorage/DataLake/DataLakeAPI.h"

/// Runs the queries of an access configuration and gives the results in clear text.
class BV_DATA_STORAGE_EXPORT DataLakeHelper {
public:
    /// Returns {"Data": [records]}. A record has the parameters under their labels, the labels of its "Quantity" and
    /// "Series", and "Values", or "Values_0", "Values_1" and so on for a matrix. Values are in the requested units, and
    /// complex ones are {"real", "imag"}.
    ///
    /// Throws when a query fails or a document cannot be decoded. Values that merely have an unexpected type are
    /// described in `inconsistencies`.
    static bv::JsonDocument executeQuery(const bv::DataLakeAccessCfg& access, const bv::mongo::FindOptions& options,
                                         std::string& inconsistencies);

    /// On both partitions of the collection.
    static void createDefaultIndexes(const std::string& collectionName);
    static void createDefaultIndexes(const DataStorageAPI::DataLakeAPI& partition);
    /// Spares every query after a collection's first in this process the two requests.
    static void createDefaultIndexesOnce(const std::string& collectionName);

    /// The keys of the default index, for FindOptions::hint.
    static bv::bson::Document getDefaultIndexHint();

    static const std::string& getDataFieldName() { return m_resultDataField; }
    static std::string getResultCollectionEnding() { return ".results"; }
    static std::string getTransformedCollectionEnding() { return ".transformed"; }

private:
    /// The member that holds the records.
    static const std::string m_resultDataField;
};
