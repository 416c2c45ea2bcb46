#pragma once

#include "BVToolBridge/Export.h"

#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

namespace bv::toolBridge {

class ProjectManager;

/// One file or folder of a project's results, named by its place in a version folder of the cache ("/" between
/// folders).
struct LocalEntry {
    std::string relativePath;
    std::filesystem::path path;
    bool isFolder = false;
    std::filesystem::file_time_type modified{};
};

/// The words with which a connector speaks of its tool.
struct ToolTexts {
    /// "StudioSuite." or "LTSpice.": the family of the link service's actions.
    std::string actionPrefix;
    /// The action that sets the local file, without the prefix.
    std::string setFileAction;
    /// The link service, for the callbacks of the file entities.
    std::string linkServiceName;
    /// As in "The <tool> project has been imported successfully."
    std::string toolName;
    /// The project file's extension, such as ".cst".
    std::string extension;
    std::string baseNameError;

    std::string importDialogCaption;
    std::string importFilter;
    std::string importMessage;
    std::string setFileTitle;
    /// Whether Get without a valid local file is an error rather than a warning.
    bool getWithoutFileIsError = false;
    /// Whether the commit dialog offers the parametric results too.
    bool offersParametricResults = false;
    /// Whether "Upload" names the data entity of the link service's upload information.
    bool uploadNamesInformation = false;

    std::string importErrorTitle;
    std::string commitErrorTitle;
    std::string importDoneTitle;
    std::string commitDoneTitle;
    std::string getErrorTitle;
    std::string getDoneTitle;
    std::string downloadErrorTitle;
    std::string downloadDoneTitle;
    std::string cacheErrorTitle;
    std::string uploadErrorTitle;
    /// Whether a failed download says why, rather than only that it failed.
    bool explainsFailedDownloads = false;
    /// The progress text of a get once the project file is located.
    std::string getProgressText;

    /// The progress that the file entities span, from 15 on, and where it stands after them.
    double uploadProgressSpan = 50.0;
    int progressAfterFiles = 70;
};

/// What differs between the tools: where a project keeps its files, which of them are versioned, and what the tool
/// itself does around a commit or a restore.
///
/// A version folder of the cache holds the project file under its own name, and the results under the relative paths
/// that the listings give.
class BV_TOOL_BRIDGE_EXPORT ToolProject {
public:
    virtual ~ToolProject() = default;

    virtual const ToolTexts& texts() const = 0;

    /// Whether the tool keeps a folder of the base's name beside the project file, which must exist for a commit.
    virtual bool hasProjectFolder() const = 0;
    /// Whether a version folder may have sub-folders.
    virtual bool allowsNestedFiles() const = 0;

    /// The results of the local project, folders before what they hold, in byte order. A missing place for results
    /// gives nothing.
    virtual std::vector<LocalEntry> listLocalResults(const std::string& base, const std::string& projectFile) const = 0;
    /// The results that a version folder holds.
    virtual std::vector<LocalEntry> listCachedResults(const std::filesystem::path& versionFolder) const = 0;

    /// The name below "Files/" of the entity of a result, for a project whose base ends in that name.
    virtual std::string entityPathOf(const std::string& relativePath, const std::string& namePart) const = 0;
    /// What a commit without results removes beyond the stored results themselves.
    virtual void appendDeletionsWithoutResults(std::list<std::string>&, const std::string&) const {}

    /// Where a file of a version folder lives in the local project.
    virtual std::filesystem::path localPathOf(const std::string& base, const std::string& projectFile,
                                              const std::string& relativePath) const = 0;
    /// Removes the local project's files before a version replaces them. Throws std::runtime_error.
    virtual void deleteLocalProject(const std::string& base, const std::string& projectFile) const = 0;

    /// Runs before the files of a commit or import are listed, with the project file. Throws std::runtime_error.
    virtual void prepareCommit(ProjectManager&, const std::string&) {}
    /// Around a restore; what they report does not stop it.
    virtual void closeTool(const std::string&) {}
    virtual void reopenTool(const std::string&) {}
    /// Sends what the tool knows of the model, after the files and before the report of the upload.
    virtual void uploadModelInformation(ProjectManager&, uint64_t, uint64_t) {}
};

} // namespace bv::toolBridge
