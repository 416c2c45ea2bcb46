/*
 * Loads the complete text of an entity through the model service, and switches the client's busy
 * state. The service answers a request with the description of a file, which is then read from the
 * database, deleted and unpacked. An error in any step is thrown and ends in catchAll, so callers
 * only have to test the optional.
 */
#include "BVViewer/Exports/WholeText.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Text/String.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"
#include "BVViewer/Api/FrontendAPI.h"

#include <QString>

namespace bv::viewer {

namespace {

std::string takeTextFile(const GridFSFileInfo& file)
{
    using DataStorageAPI::DocumentAPI;
    const bson::Value id(bson::ObjectId(file.getDocumentId()));
    const std::vector<uint8_t> bytes =
        DocumentAPI::GetDocumentUsingGridFs(id, file.getCollectionName(), DataStorageAPI::c_projectsDatabase);
    // Follows the read, so an exception there leaves the file in place. It comes before unpacking,
    // so damaged content does not stay in the database.
    DocumentAPI::DeleteGridFSData(id, file.getCollectionName(), DataStorageAPI::c_projectsDatabase);

    // Only a view of the bytes, which end with this function, so both branches return a string of
    // their own.
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return file.isFileCompressed() ? String::decompressBase64(content, file.getUncompressedSize())
                                   : std::string(content);
}

} // namespace

std::optional<std::string> fetchWholeText(const char* function, const std::string& entityName,
                                          std::optional<uint64_t> loadedUpTo)
{
    std::optional<std::string> text;
    catchAll(function, [&] {
        JsonDocument request;
        request.add(keys::Action, actions::modelSession::GetTextData).add(keys::model::EntityName, entityName);
        if (loadedUpTo)
            request.add(keys::uiEvent::Index, *loadedUpTo);

        const ReturnMessage reply =
            ReturnMessage::fromJson(FrontendAPI::client().messageModelService(request.toJson()));
        if (!reply.isOk())
            throw std::runtime_error("Could not get text data from model: " + reply.getWhat());
        // A good reply without content means there is nothing to load. It is no error, so nothing
        // is thrown or logged.
        if (reply.getWhat().empty())
            return;

        JsonDocument file;
        // Valid JSON can also be a number or a list, while the file info needs an object.
        if (!file.fromJson(reply.getWhat()) || !file.IsObject())
            throw std::runtime_error("Could not parse grid fs info");
        text = takeTextFile(GridFSFileInfo(file.getConstObject()));
    });
    return text;
}

void setClientBusy(const char* activity, bool busy)
{
    FrontendAPI& client = FrontendAPI::client();
    // One flag drives the lock and the bar, so each call with true needs a later one with false.
    client.lockSelectionAndModification(busy);
    client.setProgressBarVisibility(activity, busy, true);
}

} // namespace bv::viewer
