/*
 * Carries out an import or commit, from finding the changed files to storing the new version in
 * the local cache. The first step compares the local files with the version they came from, fills
 * the upload and delete lists and announces the upload to the link service, keeping the client's
 * lock. copyFiles ends the chain: it relies on the members that the first step left behind, copies
 * the project into a new version folder and releases the lock. An import differs in that it must
 * create the cache folder itself and removes it again when its first step fails.
 */
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVToolBridge/Cache/LocalPaths.h"
#include "BVToolBridge/Cache/VersionInformationFile.h"
#include "BVToolBridge/Project/ProjectManager.h"

#include <QHostInfo>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

namespace bv::toolBridge {

namespace fs = std::filesystem;

namespace {

std::string hostName()
{
    return QHostInfo::localHostName().toStdString();
}

/// A folder beside the versions of a cache that becomes one of them only when it is complete.
class PartialVersion {
public:
    // create_directory returns false for a name that is already taken, so a collision just leads
    // to another random name, up to 100 attempts. Lying inside the cache folder, the partial
    // folder can later be renamed in place rather than copied.
    PartialVersion(const std::string& cacheFolder, const fs::path& target) : m_target(target)
    {
        std::error_code error;
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            fs::path candidate = fs::path(cacheFolder) / (".partial-" + std::to_string(std::random_device{}()));
            if (fs::create_directory(candidate, error))
                m_path = std::move(candidate);
        }
        if (m_path.empty())
            throw std::runtime_error("Unable to create cache version folder: " + target.string());
    }
    // Runs during unwinding too, so the removal reports to an error code instead of throwing.
    // After complete the path is empty and nothing is removed.
    ~PartialVersion()
    {
        std::error_code error;
        if (!m_path.empty())
            fs::remove_all(m_path, error);
    }
    // A copy would own the same folder and remove it while the other object still uses it.
    PartialVersion(const PartialVersion&) = delete;
    PartialVersion& operator=(const PartialVersion&) = delete;

    const fs::path& getPath() const { return m_path; }

    void complete()
    {
        std::error_code error;
        fs::rename(m_path, m_target, error);
        if (error)
            throw std::runtime_error("Unable to create cache version folder: " + m_target.string() + " (" +
                                     error.message() + ")");
        // Gives up ownership, so that the destructor does nothing. When the rename fails, the path
        // is kept and the destructor removes the folder.
        m_path.clear();
    }

private:
    fs::path m_target;
    fs::path m_path;
};

} // namespace

void ProjectManager::importProject(const std::string& fileName, const std::string& projectName,
                                   const std::string& message, bool includeResults, bool includeParametricResults)
{
    commitOrImport(Import, fileName, projectName, message, includeResults, includeParametricResults);
}

void ProjectManager::commitProject(const std::string& fileName, const std::string& projectName,
                                   const std::string& message, bool includeResults, bool includeParametricResults)
{
    commitOrImport(Commit, fileName, projectName, message, includeResults, includeParametricResults);
}

// On success the step ends with the lock still held, for the step that the service's answer
// starts. A failure anywhere, including in the request itself, ends the chain here.
void ProjectManager::commitOrImport(Operation operation, const std::string& fileName, const std::string& projectName,
                                    const std::string& message, bool includeResults, bool includeParametricResults)
{
    const bool import = operation == Import;
    try {
        clearRun();
        m_operation = operation;
        m_projectName = projectName;
        m_changeMessage = message;
        m_includeResults = includeResults;
        // Parametric results are a part of the results: asked for without them, they are left out.
        m_includeParametricResults = includeResults && includeParametricResults;
        if (import)
            m_parameterCount = 0;

        const QString progress = import ? "Importing Project" : "Committing Project";
        WindowAPI::setProgressBarVisibility(progress, true, false);
        WindowAPI::setProgressBarValue(0);
        locate(fileName);
        // An existing cache folder stops an import at this point, before the tool is asked to
        // prepare anything.
        if (import)
            createCacheFolder();

        // Comes before the comparison, so that files which the tool writes while preparing are
        // compared and uploaded as well.
        m_tool.prepareCommit(*this, m_projectFile);
        m_uploadFileList = determineChangedFiles();

        WindowAPI::setProgressBarVisibility(progress, true, false);
        WindowAPI::setProgressBarValue(15);
        JsonDocument request;
        // Counts two for each file to upload: the project file and three results make a Count of
        // 8.
        request.add("action", action("UploadNeeded"))
            .add("Count", static_cast<uint64_t>(2 * m_uploadFileList.size()))
            .add("File.Name", fileName)
            .add("Host.Name", hostName());
        send(request);
    } catch (...) {
        const std::string text = describeCurrentException();
        // Without this, repeating the import would fail in createCacheFolder, which refuses a
        // folder that exists.
        forgetFailedImport();
        endWithError(import ? texts().importErrorTitle : texts().commitErrorTitle, text);
    }
}

// True means that the step may go on. The base name alone is no proof, since a get sets it too;
// the upload list is, because determineChangedFiles puts at least the project file into it.
bool ProjectManager::refuseStrayStep(const std::string& title) const
{
    if (!m_baseName.empty() && !m_uploadFileList.empty())
        return true;
    // Without a chain there is no lock to release, and its paths would be taken from the working folder.
    catchAll("bv::toolBridge::ProjectManager::refuseStrayStep",
             [&] { WindowAPI::showErrorPrompt(title, "No import or commit of a local project is running.", ""); });
    return false;
}

void ProjectManager::createCacheFolder()
{
    // symlink_status does not follow links, so even a link that leads nowhere counts as existing.
    if (fs::exists(fs::symlink_status(m_cacheFolder)))
        throw std::runtime_error("Unable to create cache folder since it already exists: " + m_cacheFolder);
    std::error_code error;
    if (!fs::create_directory(m_cacheFolder, error))
        throw std::runtime_error("Unable to create cache folder: " + m_cacheFolder);
    m_createdCacheFolder = true;
}

// The flag is set only after this import made the folder, so a cache that was there before and
// caused the failure is not deleted.
void ProjectManager::forgetFailedImport()
{
    if (m_operation != Import || !m_createdCacheFolder)
        return;
    std::error_code error;
    fs::remove_all(m_cacheFolder, error);
    m_createdCacheFolder = false;
}

// Returns the files to upload and fills m_deleteList on the way. If the cache holds a and b, and
// the local results are a newer a with other content and a new c, the project file, a and c are
// uploaded and b is deleted.
std::list<std::string> ProjectManager::determineChangedFiles()
{
    std::list<std::string> uploads{m_projectFile};

    // The version that the local files came from. Without one, everything is new and nothing is gone.
    std::map<std::string, LocalEntry> cached;
    fs::path lastVersion;
    try {
        VersionInformationFile information(m_cacheFolder);
        information.read();
        requireSingleComponent(information.getVersion(), "version");
        lastVersion = fs::path(m_cacheFolder) / information.getVersion();
        if (!fs::is_directory(lastVersion))
            throw std::runtime_error("no version folder");
        for (LocalEntry& entry : m_tool.listCachedResults(lastVersion))
            cached.emplace(entry.relativePath, std::move(entry));
    } catch (...) {
        // Drops entries taken over before the failure, as a partial list would yield wrong
        // deletions.
        cached.clear();
    }

    std::set<std::string> seen;
    // Without results nothing is marked as seen, so every cached result ends up in the delete list
    // below.
    if (m_includeResults) {
        for (const LocalEntry& entry : m_tool.listLocalResults(m_baseName, m_projectFile)) {
            const auto earlier = cached.find(entry.relativePath);
            if (earlier != cached.end())
                seen.insert(entry.relativePath);
            if (entry.isFolder)
                continue;
            // An entry that was a folder in the cache and is a file now counts as new. Otherwise
            // the contents are compared only when the local file is newer, which spares reading
            // unchanged files; a newer time with equal content causes no upload.
            if (earlier == cached.end() || earlier->second.isFolder) {
                uploads.push_back(entry.path.string());
            } else if (entry.modified > earlier->second.modified &&
                       filesDiffer(entry.path, lastVersion / entry.relativePath)) {
                uploads.push_back(entry.path.string());
            }
        }
    }

    const std::string namePart = lastComponent(m_baseName);
    for (const auto& [relativePath, entry] : cached) {
        if (!seen.contains(relativePath))
            m_deleteList.push_back("Files/" + m_tool.entityPathOf(relativePath, namePart));
    }
    if (!m_includeResults)
        m_tool.appendDeletionsWithoutResults(m_deleteList, namePart);
    return uploads;
}

// The version folder is completed before the version information names it, so the information does
// not point to a version that failed to copy.
void ProjectManager::copyFiles(const std::string& version)
{
    if (!refuseStrayStep(texts().cacheErrorTitle))
        return;
    try {
        createVersionFolder(version);
        writeVersionInformation(m_projectName, version);
        WindowAPI::setProgressBarValue(100);
        if (m_operation == Import)
            WindowAPI::showInfoPrompt(texts().importDoneTitle,
                                      "The " + texts().toolName + " project has been imported successfully.", "");
        else if (m_operation == Commit)
            WindowAPI::showInfoPrompt(
                texts().commitDoneTitle,
                "The " + texts().toolName + " project has been commited successfully (version: " + version + ").", "");
    } catch (...) {
        const std::string text = describeCurrentException();
        catchAll("bv::toolBridge::ProjectManager::copyFiles",
                 [&] { WindowAPI::showErrorPrompt(texts().cacheErrorTitle, text, ""); });
    }
    // Reached after success and after failure alike, since this is the last step of the chain and
    // the lock must go either way.
    catchAll("bv::toolBridge::ProjectManager::copyFiles", [] {
        WindowAPI::setProgressBarVisibility("", false, false);
        WindowAPI::unlockUI();
    });
}

void ProjectManager::createVersionFolder(const std::string& version)
{
    // The version becomes a folder name directly below the cache; one such as "../x" would lead
    // out of it.
    requireSingleComponent(version, "version");
    const fs::path target = fs::path(m_cacheFolder) / version;
    if (fs::exists(fs::symlink_status(target)))
        throw std::runtime_error("Unable to create cache version folder since it already exists: " + target.string());

    PartialVersion partial(m_cacheFolder, target);
    try {
        copyFileWithTime(m_projectFile, partial.getPath() / lastComponent(m_projectFile));
        // Lists the results afresh instead of using the upload list, which has only the changed
        // files, while a version must hold the unchanged ones too.
        if (m_includeResults) {
            for (const LocalEntry& entry : m_tool.listLocalResults(m_baseName, m_projectFile)) {
                const fs::path copy = partial.getPath() / entry.relativePath;
                if (entry.isFolder) {
                    fs::create_directories(copy);
                } else {
                    // The listing need not name a folder before the files in it.
                    fs::create_directories(copy.parent_path());
                    copyFileWithTime(entry.path, copy);
                }
            }
        }
    } catch (...) {
        throw std::runtime_error("Unable to copy data to cache (" + describeCurrentException() +
                                 ") : " + target.string());
    }
    partial.complete();
}

} // namespace bv::toolBridge
