#pragma once

#include "BVToolBridge/Export.h"
#include "BVToolBridge/Project/ToolProject.h"

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <utility>

namespace bv {
class JsonDocument;
}

namespace bv::toolBridge {

/// A connector's one local project: its state between the steps of an import, commit or get, and the operations of
/// those steps, each of which runs on a worker thread of its own.
///
/// A chain of steps holds the client's lock from its first step to its last. Every step catches whatever it meets,
/// hides the progress bar, shows the failure in the error prompt of its operation and releases that lock; a step that
/// hands over to the link service keeps the lock for the step that the service's answer starts.
///
/// The local files are replaced only by a complete version of the cache: versions are filled in a folder of their
/// own and renamed when whole, and a download that fails leaves the local project as it was.
class BV_TOOL_BRIDGE_EXPORT ProjectManager {
public:
    enum Operation : int32_t { None = 0, Import = 1, Get = 2, Commit = 3 };
    using EntityRef = std::pair<uint64_t, uint64_t>;

    explicit ProjectManager(ToolProject& tool);

    void importProject(const std::string& fileName, const std::string& projectName, const std::string& message,
                       bool includeResults, bool includeParametricResults);
    void commitProject(const std::string& fileName, const std::string& projectName, const std::string& message,
                       bool includeResults, bool includeParametricResults);
    void uploadFiles(std::list<uint64_t> ids, std::list<uint64_t> versions, uint64_t informationID,
                     uint64_t informationVersion);
    void copyFiles(const std::string& version);
    void getProject(const std::string& fileName, const std::string& projectName, const std::string& version);
    void downloadFiles(const std::string& fileName, const std::string& projectName, std::list<uint64_t> ids,
                       std::list<uint64_t> versions, const std::string& version);

    /// The version that the cache names for the local file. Throws std::runtime_error when the cache is missing or
    /// belongs to another project.
    std::string getCurrentVersion(const std::string& fileName, const std::string& projectName);
    /// Whether the file, its project folder and its cache fit the project; else the message says why.
    bool checkValidLocalFile(const std::string& fileName, const std::string& projectName, bool fileMustExist,
                             std::string& message);

    /// Forgets the last operation and the local file name.
    void resetState();
    /// One that the user chose, or that holds a version of the project that this connector wrote.
    void setLocalFileName(std::string fileName)
    {
        m_localFileName = std::move(fileName);
        m_localFileChosen = true;
    }
    /// One that the link service recorded for this computer. Any client can name any host, so the connector writes
    /// there only once the user or the cache has confirmed it.
    void setRecordedLocalFileName(std::string fileName)
    {
        m_localFileName = std::move(fileName);
        m_localFileChosen = false;
    }
    const std::string& getLocalFileName() const { return m_localFileName; }
    bool isLocalFileChosen() const { return m_localFileChosen && !m_localFileName.empty(); }
    static void setServiceData(const std::string& url);

    // For the tool's own steps.

    const ToolTexts& texts() const { return m_tool.texts(); }
    const std::string& getBaseName() const { return m_baseName; }
    const std::string& getProjectFile() const { return m_projectFile; }
    bool includesResults() const { return m_includeResults; }
    bool includesParametricResults() const { return m_includeParametricResults; }
    int32_t getParameterCount() const { return m_parameterCount; }
    void setParameterCount(int32_t count) { m_parameterCount = count; }
    const std::list<std::string>& getUploadFileList() const { return m_uploadFileList; }
    const std::list<std::string>& getDeleteList() const { return m_deleteList; }
    const std::map<std::string, EntityRef>& getFileEntities() const { return m_fileEntities; }

    /// Sends a message to the link service and returns its answer. Throws std::runtime_error when it could not be
    /// sent or the service answered with a failure.
    static std::string send(const JsonDocument& message);
    /// The project file for a local file name: the chosen name when its extension is the tool's in any case.
    std::string projectFileOf(const std::string& fileName, const std::string& base) const;

private:
    struct Deletions;

    void commitOrImport(Operation operation, const std::string& fileName, const std::string& projectName,
                        const std::string& message, bool includeResults, bool includeParametricResults);
    void clearRun();
    void locate(const std::string& fileName);
    /// Shows an error and returns false unless an import or commit has listed its files.
    bool refuseStrayStep(const std::string& title) const;
    void createCacheFolder();
    std::list<std::string> determineChangedFiles();
    void uploadFileEntities(std::list<uint64_t>& ids, std::list<uint64_t>& versions);
    void sendFilesUploaded();
    void createVersionFolder(const std::string& version);
    bool isCompleteVersion(const std::filesystem::path& versionFolder) const;
    bool restoreFromCache(const std::string& version);
    void downloadVersion(const std::filesystem::path& versionFolder, const std::list<uint64_t>& ids,
                         const std::list<uint64_t>& versions);
    void writeDownloadedFile(const std::filesystem::path& folder, uint64_t id, uint64_t version);
    void writeVersionInformation(const std::string& projectName, const std::string& version);
    /// An import that did not reach the link service leaves no cache folder behind, so that it can be repeated.
    void forgetFailedImport();
    std::string restoredText(const std::string& version) const;
    std::string action(const std::string& name) const { return texts().actionPrefix + name; }

    /// Hides the progress bar, shows the prompt and releases the lock of the chain.
    static void endWithError(const std::string& title, const std::string& text);

    ToolProject& m_tool;
    std::list<std::string> m_uploadFileList;
    std::string m_projectName;
    std::string m_baseName;
    std::string m_projectFile;
    std::string m_cacheFolder;
    std::map<std::string, EntityRef> m_fileEntities;
    std::map<std::string, EntityRef> m_dataEntities;
    std::list<std::string> m_deleteList;
    std::string m_changeMessage;
    bool m_includeResults = false;
    bool m_includeParametricResults = false;
    Operation m_operation = None;
    std::string m_localFileName;
    bool m_localFileChosen = false;
    int32_t m_parameterCount = 0;
    /// Whether the running import made the cache folder.
    bool m_createdCacheFolder = false;
};

} // namespace bv::toolBridge
