/*
 * Collects the exported 1D results run by run, compares them with the hashes that the service
 * already holds, and uploads the runs that differ. ResultUpload::send drives it: listRuns finds
 * the folders, scanFolder hashes their files, needsUpload selects, and pack joins the selected
 * runs into a buffer that goes into GridFS before the message names it. A run must be scanned
 * before it is compared or packed, since sizes and hashes come from the scan.
 */
#include "BVCstBridge/Upload/ResultRuns.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCstBridge/Upload/ModelInformation.h"
#include "BVCstBridge/Upload/UploadInformation.h"
#include "BVDataStorage/Bson/Types.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVToolBridge/Cache/LocalPaths.h"
#include "BVToolBridge/Project/ProjectManager.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace bv::cstBridge {

namespace fs = std::filesystem;

namespace {

// The shifts fix the byte order whatever the machine's own: 258 becomes 2, 1 and six zeros.
void writeUInt64(uint64_t value, std::vector<char>& buffer)
{
    for (int byte = 0; byte < 8; ++byte)
        buffer.push_back(static_cast<char>((value >> (8 * byte)) & 0xff));
}

// The length counts the zero too: "xyz" gives the number 4, three characters and the zero, 12
// bytes together.
void writeBytes(std::string_view bytes, std::vector<char>& buffer)
{
    writeUInt64(bytes.size() + 1, buffer);
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    buffer.push_back('\0');
}

} // namespace

void ResultRun::scanFolder(const fs::path& folder)
{
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->is_directory())
            continue;
        try {
            const std::string bytes = toolBridge::readWholeFile(entry->path());
            if (bytes.empty())
                continue;
            // The key is cut after the folder and one separator, so the folder must come without a
            // trailing one: "/up/2/a/b" below "/up/2" becomes "a/b".
            const std::string key = entry->path().string().substr(folder.string().size() + 1);
            files[key] = {entry->path(), bytes.size(), ModelInformation::md5(bytes)};
        } catch (const std::runtime_error&) {
            // A file that cannot be read is left out, as if it were not there.
        }
    }
    std::string list;
    // The map sorts the names, so the hash does not depend on the order in which the directory is
    // read.
    for (const auto& [key, file] : files)
        list += key + ", " + std::to_string(file.length) + "\n";
    metaHash = ModelInformation::md5(list);
}

uint64_t ResultRun::serializedSize() const
{
    // 25 is the run number, the file count and the length of the meta hash, 8 bytes each, and one
    // final zero. The 27 per file are three lengths and three zeros.
    uint64_t size = 25 + metaHash.size();
    for (const auto& [key, file] : files)
        size += 27 + key.size() + file.hash.size() + file.length;
    return size;
}

bool ResultRun::needsUpload(int32_t run, const UploadInformation& stored) const
{
    // The meta hash covers names and lengths, so a file rewritten at the same length is found by
    // its own hash below. A run unknown to the service has an empty stored meta hash and counts as
    // changed.
    if (stored.getRunMetaHash(run) != metaHash || stored.getRunFileCount(run) != files.size())
        return true;
    return std::any_of(files.begin(), files.end(),
                       [&](const auto& file) { return stored.getRunFileHash(run, file.first) != file.second.hash; });
}

void ResultRun::serialize(int32_t run, std::vector<char>& buffer) const
{
    writeUInt64(static_cast<uint64_t>(static_cast<int64_t>(run)), buffer);
    writeUInt64(files.size(), buffer);
    writeBytes(metaHash, buffer);
    for (const auto& [key, file] : files) {
        const std::string bytes = toolBridge::readWholeFile(file.path);
        // Checked before this file adds to the buffer, because the selection and the meta hash
        // rest on the scanned bytes.
        if (bytes.size() != file.length || ModelInformation::md5(bytes) != file.hash)
            throw std::runtime_error("The result file changed during the upload: " + file.path.string());
        writeBytes(key, buffer);
        writeBytes(file.hash, buffer);
        writeBytes(bytes, buffer);
    }
}

ResultUpload::ResultUpload(toolBridge::ProjectManager& manager, const UploadInformation& stored)
    : m_manager(manager), m_stored(stored)
{}

std::map<int32_t, std::string> ResultUpload::listRuns(const fs::path& uploadFolder, int32_t parameterCount)
{
    std::map<int32_t, std::string> runs;
    for (const fs::directory_entry& entry : fs::directory_iterator(uploadFolder)) {
        const std::string name = entry.path().filename().string();
        // Without the digit check atoi would take "3x" for run 3.
        if (!entry.is_directory() || name.empty() ||
            !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int32_t run = std::atoi(name.c_str());
        // emplace keeps the first folder found when two names, such as "1" and "01", give one
        // number.
        if (run != 0 || parameterCount == 0)
            runs.emplace(run, name);
    }
    return runs;
}

std::vector<char> ResultUpload::pack(const std::map<int32_t, ResultRun>& runs, const std::vector<int32_t>& selected)
{
    uint64_t size = 8;
    for (const int32_t run : selected)
        size += runs.at(run).serializedSize();
    std::vector<char> buffer;
    buffer.reserve(size);
    writeUInt64(selected.size(), buffer);
    for (const int32_t run : selected)
        runs.at(run).serialize(run, buffer);
    return buffer;
}

void ResultUpload::send()
{
    const fs::path uploadFolder = m_manager.getBaseName() + "/Temp/Upload";
    std::map<int32_t, ResultRun> runs;
    for (const auto& [run, folder] : listRuns(uploadFolder, m_manager.getParameterCount()))
        runs[run].scanFolder(uploadFolder / folder);
    std::vector<int32_t> selected;
    for (const auto& [run, result] : runs)
        if (result.needsUpload(run, m_stored))
            selected.push_back(run);

    // Runs that are all as the service holds them join its results: nothing of them may be dropped.
    bool append = runs.empty() ? m_manager.includesParametricResults() : true;
    std::string objectID;
    uint64_t length = 0;
    if (!selected.empty()) {
        // With one of three runs changed the other two must stay, so the upload joins them; with
        // all three changed it replaces them.
        append = selected.size() < runs.size();
        const std::vector<char> buffer = pack(runs, selected);
        length = buffer.size();
        objectID = DataStorageAPI::DocumentAPI::InsertBinaryDataUsingGridFs(
                       reinterpret_cast<const uint8_t*>(buffer.data()), buffer.size(),
                       DataBase::instance().getCollectionName(), "Projects")
                       .toString();
    }
    JsonDocument message;
    // Goes out even when no run was selected, then with an empty ID and length 0.
    message.add("action", "StudioSuite.Result1D")
        .add("Append", append)
        .add("File.Content", objectID)
        .add("File.Content.DataLength.Uncompressed", length);
    toolBridge::ProjectManager::send(message);
}

} // namespace bv::cstBridge
