/*
 * Uploads the listed files as entities and then reports them to the link service. uploadFiles
 * takes the reserved identifiers, checks that there are enough of them, and hands them to
 * uploadFileEntities, which stores two entities per file and notes their IDs and versions in
 * m_fileEntities and m_dataEntities. sendFilesUploaded then builds its message from those two
 * maps, so it has to run after the storing. An exception on the way ends in the single handler of
 * uploadFiles, which drops the import's state and shows the error.
 */
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVModelEntities/Files/EntityFile.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVToolBridge/Cache/LocalPaths.h"
#include "BVToolBridge/Project/ProjectManager.h"

#include <stdexcept>
#include <vector>

namespace bv::toolBridge {

namespace {

/// A file of this size is written at once rather than kept in the queue.
constexpr size_t largeFileSize = 100'000'000;

// The list must not be empty, as front() on an empty list is undefined; uploadFiles compares the
// counts before the first call.
uint64_t takeFront(std::list<uint64_t>& values)
{
    const uint64_t value = values.front();
    values.pop_front();
    return value;
}

} // namespace

void ProjectManager::uploadFiles(std::list<uint64_t> ids, std::list<uint64_t> versions, uint64_t informationID,
                                 uint64_t informationVersion)
{
    if (!refuseStrayStep(texts().uploadErrorTitle))
        return;
    try {
        WindowAPI::setProgressBarValue(15);
        // Each file takes two IDs and two versions, one pair for its data and one for the file
        // entity. Three files need 6 of each; with 6 IDs but 5 versions the upload stops here,
        // before anything is stored.
        const size_t needed = 2 * m_uploadFileList.size();
        if (ids.size() < needed || versions.size() < needed)
            throw std::runtime_error("The link service reserved " +
                                     std::to_string(std::min(ids.size(), versions.size())) +
                                     " entity identifiers for " + std::to_string(m_uploadFileList.size()) +
                                     " files, which need " + std::to_string(needed) + ".");
        uploadFileEntities(ids, versions);
        m_tool.uploadModelInformation(*this, informationID, informationVersion);
        // The service makes a version of the named entities when this message arrives, so they
        // have to be stored by then.
        sendFilesUploaded();
        WindowAPI::setProgressBarValue(90);
    } catch (...) {
        // The text is taken first, while the exception is still the current one and before the
        // cleanup runs.
        const std::string text = describeCurrentException();
        forgetFailedImport();
        endWithError(texts().uploadErrorTitle, text);
    }
}

void ProjectManager::uploadFileEntities(std::list<uint64_t>& ids, std::list<uint64_t>& versions)
{
    DataBase& dataBase = DataBase::instance();
    const std::string baseFolder = parentFolder(m_baseName);
    dataBase.setWritingQueueEnabled(true);
    try {
        int shown = 15;
        size_t counter = 0;
        for (const std::string& path : m_uploadFileList) {
            // The order decides which identifier goes where: from IDs 11, 12, 13, 14 the first
            // file gets data 11 and file 12, the second data 13 and file 14. Versions are dealt
            // out the same way.
            const uint64_t dataID = takeFront(ids);
            const uint64_t fileID = takeFront(ids);
            const uint64_t dataVersion = takeFront(versions);
            const uint64_t fileVersion = takeFront(versions);
            m_fileEntities[path] = {fileID, fileVersion};
            m_dataEntities[path] = {dataID, dataVersion};

            // Kept outside the block because the bytes are released at its end, while the size is
            // still needed for the flush below.
            size_t size = 0;
            {
                const std::string bytes = readWholeFile(path);
                size = bytes.size();
                EntityBinaryData data(dataID, nullptr, nullptr, nullptr);
                data.setData(bytes.data(), bytes.size());
                data.storeToDataBase(dataVersion);
            }

            // Cuts the base folder and the slash after it: with "/work", "/work/amp/x.raw" becomes
            // "amp/x.raw". An empty base folder leaves the path whole.
            const std::string relativePath = path.substr(baseFolder.empty() ? 0 : baseFolder.size() + 1);
            EntityFile file(fileID, nullptr, nullptr, nullptr);
            file.registerCallbacks(EntityCallbackBase::ownerCallbacks, texts().linkServiceName, false);
            file.setName("Files/" + relativePath);
            file.setFileProperties(relativePath, lastComponent(relativePath), "Absolute");
            file.setDataEntity(dataID, dataVersion);
            file.setTreeItemEditable(false);
            file.storeToDataBase(fileVersion);

            if (size > largeFileSize)
                dataBase.flushWritingQueue();
            // Counts the files finished before this one, so four files with a span of 50 give 15,
            // 27, 40 and 52 after truncation. The bar moves only when the whole number grows.
            const int progress = static_cast<int>(static_cast<double>(counter) * texts().uploadProgressSpan /
                                                      static_cast<double>(m_uploadFileList.size()) +
                                                  15.0);
            if (progress > shown) {
                WindowAPI::setProgressBarValue(progress);
                shown = progress;
            }
            ++counter;
        }
    } catch (...) {
        // Whatever was queued is written, so that nothing stays held back for later stores.
        catchAll("bv::toolBridge::ProjectManager::uploadFileEntities", [&] { dataBase.setWritingQueueEnabled(false); });
        // Passes the original exception on, so that uploadFiles can report why the storing failed.
        throw;
    }
    dataBase.setWritingQueueEnabled(false);
    WindowAPI::setProgressBarValue(texts().progressAfterFiles);
}

void ProjectManager::sendFilesUploaded()
{
    std::vector<std::string> names;
    std::vector<uint64_t> fileIDs, fileVersions, dataIDs, dataVersions;
    for (const auto& [path, file] : m_fileEntities) {
        // A file without a data entity gets the pair 0, 0, which keeps the five lists equally
        // long; the service matches them by index and refuses lists of different lengths.
        const EntityRef data = m_dataEntities.emplace(path, EntityRef{0, 0}).first->second;
        names.push_back(path);
        fileIDs.push_back(file.first);
        fileVersions.push_back(file.second);
        dataIDs.push_back(data.first);
        dataVersions.push_back(data.second);
    }
    JsonDocument message;
    message.add("action", action("FilesUploaded"))
        .add("Msg", m_changeMessage)
        .add("File.Name", names)
        .add("Model.Entity.ID", fileIDs)
        .add("Model.Entity.Version", fileVersions)
        .add("Model.Entities.DataID", dataIDs)
        .add("Model.Entities.DataVersion", dataVersions)
        .add("Model.Entities.Delete", m_deleteList);
    send(message);
}

} // namespace bv::toolBridge
