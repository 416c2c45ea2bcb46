// Application: the 1D results that the connector uploads to GridFS for "Result1D".

#include "BVCommunication/Actions/ToolLinks.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVDataStorage/Bson/Types.h"
#include "BVDataStorage/Bson/Value.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "CstLinkService/Application/Application.h"
#include "CstLinkService/Results/ParametricResult1DManager.h"

namespace bv::cstLink {

// Without an object in the request there is nothing to store: the request then clears the earlier
// results, or does nothing when it appends.
void Application::importResult1D(const JsonDocument& request)
{
    namespace linkKeys = keys::toolLinks;
    const bool append = json::getBool(request, linkKeys::Append);
    const std::string object = json::getString(request, linkKeys::FileContent);
    const uint64_t length = json::getUInt64(request, linkKeys::ContentLength);

    // Everything is read before anything is removed, so that a damaged upload fails the request and changes nothing.
    Result1DData data;
    if (!object.empty()) {
        const bson::Value id{bson::ObjectId(std::string_view(object))};
        const std::vector<uint8_t> bytes = DataStorageAPI::DocumentAPI::GetDocumentUsingGridFs(
            id, getCollectionName(), DataStorageAPI::c_projectsDatabase);
        // The bytes are in memory by now, and deleting the object before the parse keeps a damaged
        // upload from staying in GridFS.
        DataStorageAPI::DocumentAPI::DeleteGridFSData(id, getCollectionName(), DataStorageAPI::c_projectsDatabase);
        // The announced length may cut the bytes short but never reaches beyond them.
        data.read(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), std::min<uint64_t>(length, bytes.size())));
    }

    ParametricResult1DManager manager(*this);
    if (!append)
        m_information.clearResults();
    if (object.empty()) {
        if (!append)
            manager.removeResults();
        return;
    }
    manager.extractDatasets(data);
    // The datasets must have been extracted before this call, and its failures must be known
    // before the hashes are recorded, since those tell the connector what it need not send again.
    const std::set<ParametricResult1DManager::FileKey> failed = manager.storeDataInResultCollection(append);
    ParametricResult1DManager::updateInformation(data, failed, m_information);
}

} // namespace bv::cstLink
