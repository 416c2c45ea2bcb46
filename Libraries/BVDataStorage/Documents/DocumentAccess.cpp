#include "BVDataStorage/Documents/DocumentAccess.h"

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Json.h"

using namespace bv;

namespace DataStorageAPI {

namespace {

template <class Operation>
DataStorageResponse reportingErrors(const char* operationName, const Operation& operation)
{
    try {
        return operation();
    } catch (const std::exception& error) {
        BV_LOG_AS(std::string("DataStorageAPI::DocumentAccess::") + operationName, ERROR_LOG, error.what());
        return DataStorageResponse::failed(error.what());
    }
}

} // namespace

template <class... Query>
DataStorageResponse DocumentAccess::findOne(const Query&... query) const
{
    return reportingErrors("GetDocument", [&] {
        const auto document = m_base.GetDocument(query...);
        return document ? DataStorageResponse::found(*document) : DataStorageResponse::failed(notFoundMessage);
    });
}

template <class... Query>
DataStorageResponse DocumentAccess::findAll(const Query&... query) const
{
    return reportingErrors("GetAllDocuments", [&] {
        std::string json = "{ \"Documents\": [";
        const char* separator = "";
        for (const bson::Document& document : m_base.GetAllDocument(query...))
            json.append(std::exchange(separator, ",")).append(bson::toJson(document));
        return DataStorageResponse::succeeded(std::move(json) + "]}");
    });
}

DocumentAccess::DocumentAccess(const std::string& databaseName, const std::string& collectionName)
    : m_base(databaseName, collectionName)
{}

DataStorageResponse DocumentAccess::InsertDocumentToDatabase(View document, bool queue) const
{
    return reportingErrors("InsertDocumentToDatabase",
                           [&] { return DataStorageResponse::succeeded(m_base.InsertDocument(document, queue)); });
}

DataStorageResponse DocumentAccess::InsertDocumentToDatabase(const std::string& json, bool queue) const
{
    return InsertDocumentToDatabase(bson::fromJson(json), queue);
}

DataStorageResponse DocumentAccess::InsertMultipleDocumentsToDatabase(const std::vector<std::string>& jsonTexts) const
{
    return reportingErrors("InsertMultipleDocumentsToDatabase", [&] {
        const size_t count = m_base.InsertMultipleDocument(jsonTexts);
        return count > 0 ? DataStorageResponse::succeeded("Inserted count" + std::to_string(count))
                         : DataStorageResponse::failed("Document(s) not inserted!");
    });
}

DataStorageResponse DocumentAccess::GetDocument(View filter, View projection) const
{
    return findOne(filter, projection);
}

DataStorageResponse DocumentAccess::GetDocument(const std::string& filter, const std::string& projection) const
{
    return findOne(filter, projection);
}

DataStorageResponse DocumentAccess::GetAllDocuments(View filter, const mongo::FindOptions& options) const
{
    return findAll(filter, options);
}

DataStorageResponse DocumentAccess::GetAllDocuments(View filter, View projection, View sort, int limit) const
{
    return findAll(filter, projection, sort, limit);
}

DataStorageResponse DocumentAccess::GetAllDocuments(View filter, View projection, int limit) const
{
    return findAll(filter, projection, limit);
}

DataStorageResponse DocumentAccess::GetAllDocuments(const std::string& filter, const std::string& projection,
                                                    int limit) const
{
    return findAll(filter, projection, limit);
}

DataStorageResponse DocumentAccess::DeleteDocument(View filter) const
{
    return reportingErrors("DeleteDocument", [&] {
        m_base.DeleteDocument(filter);
        return DataStorageResponse::succeeded();
    });
}

} // namespace DataStorageAPI
