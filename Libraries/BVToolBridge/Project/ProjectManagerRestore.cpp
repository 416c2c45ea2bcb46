/*
 * Brings the local project to a chosen version, from the cache if the version is there and
 * otherwise by download. getProject closes the tool and tries the cache; if that cannot serve, it
 * asks the link service and leaves the lock to downloadFiles, which fills the cache first. Both
 * then go through restoreFromCache, so local files are replaced only from a version folder. After
 * the replacement the tool is reopened and the version information written, and the lock is
 * released.
 */
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVModelEntities/Files/EntityFile.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVToolBridge/Cache/LocalPaths.h"
#include "BVToolBridge/Project/ProjectManager.h"

#include <QString>
#include <random>
#include <stdexcept>

namespace bv::toolBridge {

namespace fs = std::filesystem;

namespace {

/// Documents are fetched this many at a time, so that a version of large files is not held in memory at once.
constexpr size_t prefetchGroup = 16;

/// A download that fails for a reason the user can do nothing about beyond trying again.
struct IncompleteDownload {
    std::string reason;
};

} // namespace

void ProjectManager::getProject(const std::string& fileName, const std::string& projectName, const std::string& version)
{
    try {
        clearRun();
        m_operation = Get;
        m_projectName = projectName;
        m_parameterCount = 0;
        WindowAPI::setProgressBarVisibility("Getting Project", true, false);
        WindowAPI::setProgressBarValue(0);
        locate(fileName);
        // Checked before the tool is closed, so an unusable version name changes nothing on the
        // user's side.
        requireSingleComponent(version, "version");

        // Must precede the restore, which deletes and rewrites files that the tool may have open.
        m_tool.closeTool(m_projectFile);
        WindowAPI::setProgressBarVisibility(QString::fromStdString(texts().getProgressText), true, false);
        WindowAPI::setProgressBarValue(10);

        // False means that the local files are still untouched, so asking for a download is a
        // sound next step. A failure during copying throws instead and ends the get.
        if (restoreFromCache(version)) {
            WindowAPI::setProgressBarValue(90);
            m_tool.reopenTool(m_projectFile);
            // Written only after the files are in place: the next commit takes this version as the
            // one that the local files came from.
            writeVersionInformation(projectName, version);
            WindowAPI::setProgressBarVisibility("", false, false);
            WindowAPI::unlockUI();
            WindowAPI::showInfoPrompt(texts().getDoneTitle, restoredText(version), "");
            return;
        }
        WindowAPI::setProgressBarValue(20);
        JsonDocument request;
        request.add("action", action("DownloadNeeded"));
        send(request);
    } catch (...) {
        endWithError(texts().getErrorTitle, describeCurrentException());
    }
}

// Works out the paths from its own arguments again. The ids and versions belong together by
// position.
void ProjectManager::downloadFiles(const std::string& fileName, const std::string& projectName, std::list<uint64_t> ids,
                                   std::list<uint64_t> versions, const std::string& version)
{
    const std::string failure = "The " + texts().toolName + " project could not be restored to version " + version;
    const auto explain = [&](const std::string& reason) {
        return texts().explainsFailedDownloads ? failure + ": " + reason : failure + ".";
    };
    try {
        locate(fileName);
        requireSingleComponent(version, "version");
        // downloadVersion walks both lists but tests only the ids for their end, so unequal
        // lengths must not get that far.
        if (ids.size() != versions.size())
            throw std::runtime_error("The link service named " + std::to_string(ids.size()) + " entities with " +
                                     std::to_string(versions.size()) + " versions.");
        if (!fs::exists(m_cacheFolder) && !fs::create_directory(m_cacheFolder))
            throw std::runtime_error("Unable to create cache folder: " + m_cacheFolder);

        const fs::path versionFolder = fs::path(m_cacheFolder) / version;
        if (!isCompleteVersion(versionFolder)) {
            // What is left under this name lacks the project file. It has to go, since a rename
            // cannot replace a folder that has content.
            fs::remove_all(versionFolder);
            downloadVersion(versionFolder, ids, versions);
        }
        // Still false when the download brought no project file of the expected name, for example
        // because the list of entities was empty.
        if (!restoreFromCache(version))
            throw IncompleteDownload{"The cache data seems to be incomplete."};

        m_tool.reopenTool(m_projectFile);
        writeVersionInformation(projectName, version);
        WindowAPI::setProgressBarVisibility("", false, false);
        WindowAPI::unlockUI();
        WindowAPI::showInfoPrompt(texts().downloadDoneTitle, restoredText(version), "");
    } catch (const IncompleteDownload& incomplete) {
        endWithError(texts().downloadErrorTitle, explain(incomplete.reason));
    } catch (...) {
        endWithError(texts().downloadErrorTitle, explain(describeCurrentException()));
    }
}

// The project file stands for the whole version, which works because version folders are renamed
// into place only when filled. The name comes from the local file: a version that holds "a.ext" is
// not complete for a local "b.ext".
bool ProjectManager::isCompleteVersion(const fs::path& versionFolder) const
{
    return fs::is_directory(versionFolder) && fs::is_regular_file(versionFolder / lastComponent(m_projectFile));
}

void ProjectManager::downloadVersion(const fs::path& versionFolder, const std::list<uint64_t>& ids,
                                     const std::list<uint64_t>& versions)
{
    // Filled beside the versions and renamed when complete, so that no later get takes half a version.
    const fs::path partial = fs::path(m_cacheFolder) / (".download-" + std::to_string(std::random_device{}()));
    // Fails rather than reuse a folder that already has this random name, whose content would mix
    // with the download.
    if (!fs::create_directory(partial))
        throw std::runtime_error("Unable to create cache version folder: " + versionFolder.string());
    try {
        std::vector<EntityRef> pairs;
        for (auto id = ids.begin(), version = versions.begin(); id != ids.end(); ++id, ++version)
            pairs.emplace_back(*id, *version);

        int shown = 20;
        // 40 files are fetched as 0 to 15, 16 to 31 and 32 to 39.
        for (size_t start = 0; start < pairs.size(); start += prefetchGroup) {
            const size_t end = std::min(pairs.size(), start + prefetchGroup);
            std::list<BasicEntityInformation> group;
            for (size_t index = start; index < end; ++index)
                group.emplace_back(pairs[index].first, pairs[index].second);
            DataBase::instance().prefetchDocumentsFromStorage(group);
            for (size_t index = start; index < end; ++index) {
                writeDownloadedFile(partial, pairs[index].first, pairs[index].second);
                // Runs from 20 to just below 90: of 40 files, index 0 gives 20, index 20 gives 55
                // and index 39 gives 88. The value is sent only when the whole number rises.
                const int progress =
                    static_cast<int>(70.0 * static_cast<double>(index) / static_cast<double>(pairs.size()) + 20.0);
                if (progress > shown) {
                    WindowAPI::setProgressBarValue(progress);
                    shown = progress;
                }
            }
        }
        fs::rename(partial, versionFolder);
    } catch (...) {
        std::error_code error;
        fs::remove_all(partial, error);
        // Rethrows the same exception, so that downloadFiles can still tell an IncompleteDownload
        // from other failures.
        throw;
    }
}

void ProjectManager::writeDownloadedFile(const fs::path& folder, uint64_t id, uint64_t version)
{
    std::unique_ptr<EntityBase> entity = DataBase::instance().getEntityFromEntityIDandVersion(id, version);
    // The cast gives null both for an entity that was not found and for one of another type.
    auto* file = dynamic_cast<EntityFile*>(entity.get());
    if (!file)
        throw IncompleteDownload{"Some file could not be downloaded."};
    std::shared_ptr<EntityBinaryData> data = file->getDataEntity();
    if (!data)
        throw IncompleteDownload{"Some file could not be downloaded."};

    // Stored paths start with a component that has no counterpart in the cache: "Files/sub/a.dat"
    // becomes "sub/a.dat". A tool that does not allow nested files refuses that one and accepts
    // only a plain name such as "a.dat".
    const std::string relativePath = dropFirstComponent(file->getPath());
    if (!isInnerPath(relativePath) || (!m_tool.allowsNestedFiles() && !isSingleComponent(relativePath)))
        throw std::runtime_error("The stored file \"" + file->getPath() + "\" would lie outside the project.");
    const fs::path target = folder / relativePath;
    fs::create_directories(target.parent_path());
    writeWholeFile(target, std::string_view(data->getData().data(), data->getData().size()));
}

// Every file name is checked before the first deletion, so a return of false leaves the local
// project as it was. From the deletion on, failures are thrown.
bool ProjectManager::restoreFromCache(const std::string& version)
{
    const fs::path versionFolder = fs::path(m_cacheFolder) / version;
    if (!isCompleteVersion(versionFolder))
        return false;
    const std::vector<std::string> files = listFilesBelow(versionFolder);
    for (const std::string& file : files) {
        if (!isInnerPath(file) || (!m_tool.allowsNestedFiles() && !isSingleComponent(file)))
            return false;
    }

    m_tool.deleteLocalProject(m_baseName, m_projectFile);
    // Needed even if the version has no results, because checkValidLocalFile rejects a project
    // without its folder for such a tool.
    if (m_tool.hasProjectFolder())
        fs::create_directories(m_baseName);
    for (const std::string& file : files) {
        const fs::path source = versionFolder / file;
        try {
            const fs::path target = m_tool.localPathOf(m_baseName, m_projectFile, file);
            fs::create_directories(target.parent_path());
            copyFileWithTime(source, target);
        } catch (...) {
            throw std::runtime_error("Unable to copy data from cache (" + describeCurrentException() +
                                     ") : " + source.string());
        }
    }
    return true;
}

} // namespace bv::toolBridge
