/*
 * Answers two kinds of request for one stored library element: one returns the stored JSON as it
 * is, the other turns it into a dialog confirmation that carries the requester's own details. Both
 * require a login before they look anything up. Both treat a look-up that fails like one that
 * finds nothing: the details go to the log and the requester gets a Failed message.
 */
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LoggedText.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVModelEntities/Library/LibraryElementRequest.h"
#include "ShelfService/Service/Application.h"

namespace bv::shelf {

std::string Application::handleGetCompleteSelectedDocument(JsonDocument& request)
{
    requireLogin(request);
    const std::string collection = json::getString(request, "Collection.Name");
    const std::string name = json::getString(request, "Value");
    // A Version that is missing, or is no 64-bit integer, is passed on as -1.
    const int64_t version = json::isInt64(request, "Version") ? json::getInt64(request, "Version") : -1;
    const MongoWrapper::Lookup found = findInCollectionPair(collection, name, version);
    if (found.isFound())
        return ReturnMessage::toJson(ReturnMessage::Ok, found.document);
    BV_LOG_ERROR("Failed to get complete document for '" << boundedForLog(name) << "' (version: " << version
                                                         << ") in collection '" << boundedForLog(collection)
                                                         << "' and its user collection");
    return ReturnMessage::toJson(ReturnMessage::Failed, "Document not found");
}

std::string Application::handleLibraryElementRequest(JsonDocument& request)
{
    requireLogin(request);
    LibraryElementRequest wish;
    wish.setFromJsonObject(json::getObject(request, "Config"));
    const MongoWrapper::Lookup found = m_storage.getNewestCompleteDocument(wish.getCollectionName(), wish.getValue());
    if (!found.isFound()) {
        BV_LOG_ERROR("Failed to load document: " << boundedForLog(wish.getValue())
                                                 << " from collection: " << boundedForLog(wish.getCollectionName()));
        return ReturnMessage::toJson(ReturnMessage::Failed, "Document not found");
    }
    // The stored JSON supplies the element itself. The fields set below come from the request and
    // replace whatever the stored document held for them, so the answer fits the question that was
    // asked.
    LibraryElement element = LibraryElement::fromJson(found.document);
    element.setRequestingEntityID(wish.getRequestingEntityID());
    element.setCollectionName(wish.getCollectionName());
    element.setCallBackService(wish.getCallBackService());
    element.setEntityType(wish.getEntityType());
    element.setNewEntityFolder(wish.getNewEntityFolder());
    element.setPropertyName(wish.getPropertyName());
    JsonDocument answer;
    answer.add("action", "Model.ModelDialog.Confirmed").add("Config", element);
    return ReturnMessage::toJson(ReturnMessage::Ok, answer.toJson());
}

} // namespace bv::shelf
