/*
 * Tells the shared tool bridge which files make up an LTspice project, where they lie and which of
 * them may be removed. A project is named by its base, the schematic's path without the extension,
 * and everything works on the one folder that holds it. Local listing and deletion share one
 * search by name prefix, and then treat schematics differently from results. A cached version is
 * listed from its own folder without that prefix.
 */
#include "BVSpiceBridge/Project/SpiceProject.h"

#include "BVToolBridge/Cache/LocalPaths.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace bv::spiceBridge {

namespace fs = std::filesystem;
using toolBridge::LocalEntry;

namespace {

/// From the last "." on, in lower case; none for a name without one, or whose only "." is its first character.
std::string lowerExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    std::string extension = name.substr(dot);
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension;
}

// Ignores case, so "LOUD.ASC" is a schematic too; "amp.asc.log" is not, as only the last extension
// counts.
bool isSchematic(const std::string& name)
{
    return lowerExtension(name) == ".asc";
}

std::string folderOf(const std::string& base)
{
    const std::string folder = toolBridge::parentFolder(base);
    // An empty parent of an absolute base, as for "/amp", stands for the root; left empty, it
    // would name no folder to list.
    return folder.empty() && base.starts_with('/') ? "/" : folder;
}

/// The files directly in a folder, in byte order of their names.
std::vector<LocalEntry> listFlatFiles(const fs::path& folder)
{
    std::vector<LocalEntry> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Folders are skipped, which also keeps a cache folder such as "amp.cache" out of the
        // results although its name has the project's prefix.
        if (entry.is_regular_file())
            files.push_back({entry.path().filename().string(), entry.path(), false, entry.last_write_time()});
    }
    // A directory iterator promises no order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end(),
              [](const LocalEntry& a, const LocalEntry& b) { return a.relativePath < b.relativePath; });
    return files;
}

/// The files S.<anything> beside the schematic.
std::vector<LocalEntry> listProjectFiles(const std::string& base)
{
    std::vector<LocalEntry> files = listFlatFiles(folderOf(base));
    // The dot belongs to the prefix: with the base "/work/amp", "amp.raw" matches and "amp2.raw"
    // does not.
    const std::string prefix = toolBridge::lastComponent(base) + ".";
    std::erase_if(files, [&](const LocalEntry& entry) { return !entry.relativePath.starts_with(prefix); });
    return files;
}

} // namespace

const toolBridge::ToolTexts& SpiceProject::texts() const
{
    // Built once and kept until the program ends, so the returned reference stays valid for
    // callers.
    static const toolBridge::ToolTexts texts{
        .actionPrefix = "LTSpice.",
        .setFileAction = "SetLTSpiceFile",
        .linkServiceName = "SpiceLinkService",
        .toolName = "LTSpice",
        .extension = ".asc",
        .baseNameError = "Unable to determine project base name from LTSpice file name: ",
        .importDialogCaption = "Import LTSpice File",
        .importFilter = "*.asc ;; All files (*.*)",
        .importMessage = "Import LTSpice project",
        .setFileTitle = "Set LTSpice File",
        .getWithoutFileIsError = true,
        .offersParametricResults = false,
        .uploadNamesInformation = false,
        .importErrorTitle = "Import LT Spice Project",
        .commitErrorTitle = "Commit LT Spice Project",
        .importDoneTitle = "Import LT Spice Project",
        .commitDoneTitle = "Commit LT Spice Project",
        .getErrorTitle = "Get LT Spice Project",
        .getDoneTitle = "Get LT Spice Project",
        .downloadErrorTitle = "Get LT Spice Project",
        .downloadDoneTitle = "Get LT Spice Project",
        .cacheErrorTitle = "Store LT Spice Project Files",
        .uploadErrorTitle = "Upload LT Spice Project Files",
        .explainsFailedDownloads = false,
        .getProgressText = "Getting Project",
        .uploadProgressSpan = 75.0,
        .progressAfterFiles = 90,
    };
    return texts;
}

std::vector<LocalEntry> SpiceProject::listLocalResults(const std::string& base, const std::string&) const
{
    std::vector<LocalEntry> files = listProjectFiles(base);
    // Drops the project's own schematic as well as others such as "amp.v2.asc", since neither is a
    // result.
    std::erase_if(files, [](const LocalEntry& entry) { return isSchematic(entry.relativePath); });
    return files;
}

std::vector<LocalEntry> SpiceProject::listCachedResults(const fs::path& versionFolder) const
{
    std::vector<LocalEntry> files = listFlatFiles(versionFolder);
    std::erase_if(files, [](const LocalEntry& entry) { return isSchematic(entry.relativePath); });
    return files;
}

fs::path SpiceProject::localPathOf(const std::string& base, const std::string&, const std::string& relativePath) const
{
    return fs::path(folderOf(base)) / relativePath;
}

// Removes the results and the one schematic that is projectFile. It throws at the first file that
// cannot be removed, and the files before it in name order are gone by then.
void SpiceProject::deleteLocalProject(const std::string& base, const std::string& projectFile) const
{
    for (const LocalEntry& entry : listProjectFiles(base)) {
        // The prefix search also finds "amp.v2.asc" for the base "amp"; its path differs from
        // projectFile, so it stays.
        if (isSchematic(entry.relativePath) && entry.path != projectFile)
            continue;
        std::error_code error;
        // fs::remove also returns false for a file that is already gone, but then sets no error;
        // only a real failure throws.
        if (!fs::remove(entry.path, error) && error)
            throw std::runtime_error("Unable to remove local project file (" + error.message() +
                                     ") : " + entry.path.string());
    }
}

} // namespace bv::spiceBridge
