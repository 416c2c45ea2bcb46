/*
 * Supplies what the general project manager needs to know about CST Studio Suite: its texts, where
 * a project's files lie, and how to drive the tool. A project is a project file and a base folder
 * with a "Result" tree, and the listings name entries relative to that folder so that localPathOf
 * can map them back. Commits use a StudioConnector of their own. A restore instead spans two
 * calls, closeTool and reopenTool, which share one connector through m_restoring under a mutex.
 */
#include "BVCstBridge/Project/CstProject.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVCstBridge/Studio/StudioConnector.h"
#include "BVCstBridge/Upload/ModelInformation.h"
#include "BVCstBridge/Upload/ResultRuns.h"
#include "BVCstBridge/Upload/UploadInformation.h"
#include "BVToolBridge/Cache/LocalPaths.h"
#include "BVToolBridge/Project/ProjectManager.h"

#include <algorithm>
#include <stdexcept>

namespace bv::cstBridge {

namespace fs = std::filesystem;
using toolBridge::LocalEntry;

namespace {

/// The tree below folder + "/Result", named "Result/...", folders before what they hold.
std::vector<LocalEntry> listResultTree(const fs::path& folder)
{
    std::vector<LocalEntry> entries;
    const fs::path results = folder / "Result";
    // A project without results is no error and gives an empty list.
    if (!fs::is_directory(results))
        return entries;
    // Cuts off the folder and its separator: for "/c/v1" the prefix is 6, and "/c/v1/Result/a"
    // becomes "Result/a". The folder must therefore not end in a separator.
    const size_t prefix = folder.string().size() + 1;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(results)) {
        const bool isFolder = entry.is_directory();
        // Sockets, pipes and broken links are neither folders nor files and are left out.
        if (!isFolder && !entry.is_regular_file())
            continue;
        entries.push_back({entry.path().string().substr(prefix), entry.path(), isFolder, entry.last_write_time()});
    }
    // The iterator promises no order. Sorting puts a folder before its content because "Result/a"
    // is a prefix of "Result/a/b" and so compares as smaller.
    std::sort(entries.begin(), entries.end(),
              [](const LocalEntry& a, const LocalEntry& b) { return a.relativePath < b.relativePath; });
    return entries;
}

} // namespace

CstProject::CstProject() = default;
// Deleting the connector in m_restoring needs the complete type StudioConnector, which the include
// above provides.
CstProject::~CstProject() = default;

const toolBridge::ToolTexts& CstProject::texts() const
{
    // Built once and kept until the process ends, so the returned reference stays valid for
    // callers.
    static const toolBridge::ToolTexts texts{
        .actionPrefix = "StudioSuite.",
        .setFileAction = "SetCSTFile",
        .linkServiceName = "CstLinkService",
        .toolName = "CST Studio Suite",
        .extension = ".cst",
        .baseNameError = "Unable to determine project base name from cst file name: ",
        .importDialogCaption = "Import CST File",
        .importFilter = "*.cst ;; All files (*.*)",
        .importMessage = "Import CST Studio Suite project",
        .setFileTitle = "Set CST File",
        .getWithoutFileIsError = false,
        .offersParametricResults = true,
        .uploadNamesInformation = true,
        .importErrorTitle = "Studio Suite Import Error",
        .commitErrorTitle = "Studio Suite Commit Error",
        .importDoneTitle = "Import Project",
        .commitDoneTitle = "Commit Project",
        .getErrorTitle = "Studio Suite Get Error",
        .getDoneTitle = "Get Project",
        .downloadErrorTitle = "Studio Suite Error",
        .downloadDoneTitle = "Restore Project",
        .cacheErrorTitle = "Studio Suite Cache Error",
        .uploadErrorTitle = "Studio Suite Upload Error",
        .explainsFailedDownloads = true,
        .getProgressText = "Getting project",
        .uploadProgressSpan = 50.0,
        .progressAfterFiles = 70,
    };
    return texts;
}

std::vector<LocalEntry> CstProject::listLocalResults(const std::string& base, const std::string&) const
{
    return listResultTree(base);
}

std::vector<LocalEntry> CstProject::listCachedResults(const fs::path& versionFolder) const
{
    return listResultTree(versionFolder);
}

void CstProject::appendDeletionsWithoutResults(std::list<std::string>& deletions, const std::string& namePart) const
{
    // The inner folder comes before the one that holds it: "Files/a/Result", then "Files/a" for
    // the name part "a".
    deletions.push_back("Files/" + namePart + "/Result");
    deletions.push_back("Files/" + namePart);
}

fs::path CstProject::localPathOf(const std::string& base, const std::string& projectFile,
                                 const std::string& relativePath) const
{
    // The project file's own name leads back to the file itself and is not looked up below base.
    // Other names are: with base "/w/a", "Result/x" becomes "/w/a/Result/x", which reverses the
    // naming in listResultTree.
    if (relativePath == toolBridge::lastComponent(projectFile))
        return projectFile;
    return fs::path(base) / relativePath;
}

void CstProject::deleteLocalProject(const std::string& base, const std::string& projectFile) const
{
    std::error_code error;
    // With an error code, a project file that cannot be removed does not stop the call. A failure
    // below base does throw. Neither path has to exist.
    fs::remove(projectFile, error);
    fs::remove_all(base);
}

void CstProject::prepareCommit(toolBridge::ProjectManager& manager, const std::string& projectFile)
{
    StudioConnector studio;
    // The connector reports failure as a text and success as an empty one. Throwing here turns a
    // failed export into an exception for the caller.
    const std::string error = studio.exportProject(projectFile, manager.getBaseName(), manager.includesResults(),
                                                   manager.includesParametricResults());
    if (!error.empty())
        throw std::runtime_error(error);
}

void CstProject::closeTool(const std::string& projectFile)
{
    // Held until the tool has answered, so a reopenTool on another thread waits for the closing to
    // finish.
    const std::lock_guard lock(m_restoringMutex);
    // Takes the place of a connector that an earlier closeTool left without a reopenTool.
    m_restoring = std::make_unique<StudioConnector>();
    // The restore goes on whatever the tool says.
    catchAll("bv::cstBridge::CstProject::closeTool", [&] {
        if (const std::string error = m_restoring->closeProject(projectFile); !error.empty())
            throw std::runtime_error(error);
    });
}

void CstProject::reopenTool(const std::string& projectFile)
{
    std::unique_ptr<StudioConnector> studio;
    {
        const std::lock_guard lock(m_restoringMutex);
        // Moving empties m_restoring, so a connector serves one restore only. Without a closeTool
        // before it, a new one is made. The lock covers just this handover and not the slower call
        // to the tool below.
        studio = m_restoring ? std::move(m_restoring) : std::make_unique<StudioConnector>();
    }
    catchAll("bv::cstBridge::CstProject::reopenTool", [&] {
        // Thrown so that catchAll receives the tool's message in the same way as any other
        // failure.
        if (const std::string error = studio->reopenProject(projectFile); !error.empty())
            throw std::runtime_error(error);
    });
}

void CstProject::uploadModelInformation(toolBridge::ProjectManager& manager, uint64_t informationID,
                                        uint64_t informationVersion)
{
    // Read once, before anything is sent, so that both uploads below work from the same record.
    const UploadInformation stored = UploadInformation::read(informationID, informationVersion);
    ModelInformation(manager, stored).send();
    ResultUpload(manager, stored).send();
}

} // namespace bv::cstBridge
