#pragma once

#include "BVDataStorage/Documents/DataStorageResponse.h"

namespace DataStorageAPI {

/// Reads the records of the sites, which name their document folder ("DocStoragePath") and its root ("NetworkPath").
class BV_DATA_STORAGE_EXPORT SystemDataAccess {
public:
    SystemDataAccess(std::string databaseName, std::string collectionName);

    /// Fails with "Data not found!" for a site without a record.
    DataStorageResponse GetSystemDetails(int32_t siteId) const;

private:
    std::string m_databaseName;
    std::string m_collectionName;
};

} // namespace DataStorageAPI
