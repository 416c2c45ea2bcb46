#include "DesktopClient/Session/FileImport.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVDataStorage/Bson/Types.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"
#include "BVSystem/Files/FileSystem.h"

#include <filesystem>

namespace keys = bv::keys::ui;

namespace FileImport {

bool readFileContent(const std::string& path, std::string& content, uint64_t& size)
{
    content.clear();
    size = 0;
    std::error_code error;
    const uint64_t length = std::filesystem::file_size(path, error);
    if (!error && length > c_maximumFileSize) {
        BV_LOG_AS("ExternalServicesComponent::readFileContent", bv::ERROR_LOG,
                  "File too large to be processed (max: 1GB, File Size: " + bv::FileSystem::toFileSizeString(length) +
                      "): \"" + path + "\"");
        return false;
    }
    std::string bytes;
    uint64_t read = 0;
    if (error || !bv::FileSystem::readFile(path, bytes, read, std::ios_base::badbit | std::ios_base::failbit)) {
        BV_LOG_AS("ExternalServicesComponent::readFileContent", bv::ERROR_LOG,
                  "Failed to read file content: \"" + path + "\"");
        return false;
    }
    content = bv::String::compressBase64(bytes);
    size = bytes.size();
    return true;
}

std::string importFiles(const QStringList& paths, bool several, const FileImportRequest& request,
                        const std::function<void(int done, int total)>& progress)
{
    bv::JsonDocument answer;
    answer.add(bv::keys::Action, request.callbackAction)
        .add(keys::FileMask, request.fileMask)
        .add(keys::Info, request.info);
    bv::JsonValue names(rapidjson::kArrayType);
    bv::JsonValue contents(rapidjson::kArrayType);
    int done = 0;
    for (const QString& path : paths) {
        const std::string name = path.toStdString();
        names.PushBack(bv::JsonValue(name.c_str(), answer.GetAllocator()), answer.GetAllocator());
        if (!request.loadContent)
            continue;
        std::string content;
        uint64_t size = 0;
        if (!readFileContent(name, content, size))
            return {};
        const bv::bson::ObjectId id = DataStorageAPI::DocumentAPI::InsertBinaryDataUsingGridFs(
            reinterpret_cast<const uint8_t*>(content.data()), content.size(), request.collectionName, "Projects");
        bv::GridFSFileInfo reference;
        reference.setCollectionName(request.collectionName);
        reference.setDocumentId(id.toString());
        reference.setFileCompressed(size);
        bv::JsonValue object(rapidjson::kObjectType);
        reference.addToJsonObject(object, answer.GetAllocator());
        contents.PushBack(object, answer.GetAllocator());
        if (progress)
            progress(++done, static_cast<int>(paths.size()));
    }
    if (several)
        answer.AddMember(bv::JsonValue(keys::FileName, answer.GetAllocator()), names, answer.GetAllocator());
    else if (!names.Empty())
        answer.AddMember(bv::JsonValue(keys::FileName, answer.GetAllocator()), names[0], answer.GetAllocator());
    if (request.loadContent) {
        if (several)
            answer.AddMember(bv::JsonValue(keys::FileContent, answer.GetAllocator()), contents, answer.GetAllocator());
        else if (!contents.Empty())
            answer.AddMember(bv::JsonValue(keys::FileContent, answer.GetAllocator()), contents[0],
                             answer.GetAllocator());
        answer.add("File.Mode", "File.Mode:Content");
    } else
        answer.add("File.Mode", "File.Mode:Name");
    return answer.toJson();
}

} // namespace FileImport
