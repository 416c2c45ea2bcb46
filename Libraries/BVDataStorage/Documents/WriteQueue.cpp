/*
 * Gathers documents in memory by database and collection, and inserts them in bulk on flush. A
 * document leaves its list once it is stored, so a later flush goes on from where an earlier one
 * failed. One mutex guards the lists, also during the writes, so add waits while a flush runs.
 */
#include "BVDataStorage/Documents/WriteQueue.h"

#include "BVDataStorage/Connection/ConnectionAPI.h"

#include <algorithm>

using namespace bv;

namespace DataStorageAPI {

WriteQueue& WriteQueue::instance()
{
    // Never deleted, so the queue can still be used while static objects are destroyed at exit.
    static auto* queue = new WriteQueue;
    return *queue;
}

bson::Value WriteQueue::add(const mongo::Collection& collection, bson::View document)
{
    bson::Builder builder;
    // The ID is fixed before queueing, because write looks a document up by it after a lost reply.
    if (!document.contains("_id"))
        builder.append("_id", bson::ObjectId::generate());
    const bson::Document complete = builder.appendAll(document).extract();
    mongo::Collection::checkInsertable(complete);

    const std::lock_guard lock(m_mutex);
    m_pendingByDatabaseAndCollection[{collection.getDatabaseName(), collection.getName()}].push_back(complete);
    return complete["_id"];
}

void WriteQueue::flush()
{
    const std::lock_guard lock(m_mutex);
    std::exception_ptr firstError;
    for (auto& [names, documents] : m_pendingByDatabaseAndCollection) {
        try {
            write(ConnectionAPI::getInstance().getCollection(names.first, names.second), documents);
        } catch (const mongo::Exception&) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    std::erase_if(m_pendingByDatabaseAndCollection, [](const auto& entry) { return entry.second.empty(); });
    if (firstError)
        std::rethrow_exception(firstError);
}

void WriteQueue::write(const mongo::Collection& collection, Documents& documents)
{
    while (!documents.empty()) {
        try {
            collection.insertMany(documents);
            documents.clear();
        } catch (const mongo::Exception& error) {
            // If two of five documents were inserted, those two go and the third comes first. The
            // minimum keeps the erase within the list.
            const auto written = std::min(error.getReply()["insertedCount"].getOr<ptrdiff_t>(0), std::ssize(documents));
            documents.erase(documents.begin(), documents.begin() + written);
            if (error.getCode() != mongo::DuplicateKey || documents.empty())
                throw;

            // An earlier flush whose reply was lost has left documents that are stored already.
            const auto isStored = [&collection](const bson::Document& document) {
                return collection.findOne(bson::document("_id", document["_id"])) == document;
            };
            // With A and B stored already and C new, A and B go and the loop sends C. If the first
            // one differs from what is stored, it is dropped, so that it cannot block the next
            // flush.
            const auto firstUnwritten = std::ranges::find_if_not(documents, isStored);
            if (firstUnwritten == documents.begin()) {
                documents.erase(firstUnwritten);
                throw;
            }
            documents.erase(documents.begin(), firstUnwritten);
        }
    }
}

} // namespace DataStorageAPI
