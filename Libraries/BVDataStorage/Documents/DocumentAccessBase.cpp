#include "BVDataStorage/Documents/DocumentAccessBase.h"

#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Documents/PrintedErrors.h"
#include "BVDataStorage/Documents/WriteQueue.h"

using namespace bv;

namespace DataStorageAPI {

DocumentAccessBase::DocumentAccessBase(const std::string& databaseName, const std::string& collectionName)
    : m_collection(ConnectionAPI::getInstance().getCollection(databaseName, collectionName))
{}

std::string DocumentAccessBase::InsertDocument(View document, bool queue) const
{
    const bson::Value id = printingErrors(
        [&] { return queue ? WriteQueue::instance().add(m_collection, document) : m_collection.insertOne(document); });
    return id.is(bson::Type::ObjectId) ? id.getObjectId().toString() : bson::toJson(bson::document("_id", id));
}

std::string DocumentAccessBase::InsertDocument(const std::string& json, bool queue) const
{
    return InsertDocument(bson::fromJson(json), queue);
}

size_t DocumentAccessBase::InsertMultipleDocument(const std::vector<Document>& documents) const
{
    printingErrors([&] { m_collection.insertMany(documents); });
    return documents.size();
}

size_t DocumentAccessBase::InsertMultipleDocument(const std::vector<std::string>& jsonTexts) const
{
    std::vector<Document> documents;
    for (const std::string& json : jsonTexts)
        documents.push_back(bson::fromJson(json));
    return InsertMultipleDocument(documents);
}

void DocumentAccessBase::FlushQueuedDocuments() const
{
    WriteQueue::instance().flush();
}

std::optional<bson::Document> DocumentAccessBase::GetDocument(View filter, View projection, View sort) const
{
    return printingErrors(
        [&] { return m_collection.findOne(filter, {.projection = Document(projection), .sort = Document(sort)}); });
}

std::optional<bson::Document> DocumentAccessBase::GetDocument(const std::string& filter,
                                                              const std::string& projection) const
{
    return GetDocument(bson::fromJson(filter), bson::fromJson(projection));
}

mongo::Cursor DocumentAccessBase::GetAllDocument(View filter, const mongo::FindOptions& options) const
{
    return printingErrors([&] { return m_collection.find(filter, options); });
}

mongo::Cursor DocumentAccessBase::GetAllDocument(View filter, View projection, View sort, int limit) const
{
    return GetAllDocument(filter, {.projection = Document(projection), .sort = Document(sort), .limit = limit});
}

mongo::Cursor DocumentAccessBase::GetAllDocument(View filter, View projection, int limit) const
{
    return GetAllDocument(filter, projection, View(), limit);
}

mongo::Cursor DocumentAccessBase::GetAllDocument(const std::string& filter, const std::string& projection,
                                                 int limit) const
{
    return GetAllDocument(bson::fromJson(filter), bson::fromJson(projection), limit);
}

int64_t DocumentAccessBase::DeleteDocument(View filter) const
{
    return printingErrors([&] { return m_collection.deleteOne(filter); });
}

int64_t DocumentAccessBase::DeleteDocument(const std::string& filter) const
{
    return DeleteDocument(bson::fromJson(filter));
}

int64_t DocumentAccessBase::DeleteDocuments(View filter) const
{
    return printingErrors([&] { return m_collection.deleteMany(filter); });
}

int64_t DocumentAccessBase::DeleteMultipleDocument(const std::string& filter) const
{
    return DeleteDocuments(bson::fromJson(filter));
}

} // namespace DataStorageAPI
