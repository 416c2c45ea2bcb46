/*
 * Looks up a site's record by its "SiteId", in the database and collection given at construction,
 * through a DocumentAccess made anew for each call.
 */
#include "BVDataStorage/Files/SystemDataAccess.h"

#include "BVDataStorage/Documents/DocumentAccess.h"

namespace DataStorageAPI {

SystemDataAccess::SystemDataAccess(std::string databaseName, std::string collectionName)
    : m_databaseName(std::move(databaseName)), m_collectionName(std::move(collectionName))
{}

DataStorageResponse SystemDataAccess::GetSystemDetails(int32_t siteId) const
{
    return DocumentAccess(m_databaseName, m_collectionName).GetDocument(bv::bson::document("SiteId", siteId), {});
}

} // namespace DataStorageAPI
