#pragma once

#include "BVToolLink/Export.h"

#include <string>
#include <utility>
#include <vector>

namespace bv::toolLink {

/// Where the desktops keep a linked tool's project: the project file's name, and the local path of that file for each
/// user on each of his hosts. The name is the first line of the text "ProjectInformation" in the project's newest
/// "Model" document; the paths are the text "LocalProjectFiles" beside it, three lines for each: the user, the host and
/// the path. Every line ends with "\n" alone, so a name with a line break cannot be stored.
///
/// A host's name is only what a client says, so a path is kept for the user of the session that set it, and answered
/// to him alone: one member of a shared project never chooses where another member's desktop writes the project.
/// Records written before kept one path per host, whoever set it, as pairs of lines below the name in
/// "ProjectInformation". Any member could have written those, the owner's hosts included, so they are kept as they
/// are and answered to nobody; each user sets his local file once more.
class BV_TOOL_LINK_EXPORT ProjectRecord {
public:
    struct LocalFile {
        std::string user;
        std::string host;
        std::string file;
        bool operator==(const LocalFile&) const = default;
    };
    using Host = std::pair<std::string, std::string>;

    static constexpr char member[] = "ProjectInformation";
    static constexpr char localFilesMember[] = "LocalProjectFiles";

    /// An entry with an empty name is skipped.
    static ProjectRecord fromText(const std::string& information, const std::string& localFiles = {});
    /// Of "ProjectInformation".
    std::string toText() const;
    /// Of "LocalProjectFiles".
    std::string localFilesText() const;

    /// The entry moves to the end of the list with its new file; an empty name of the three keeps none. Throws
    /// std::runtime_error for a name with a line break, which would read back as other entries.
    void setLocalFileName(const std::string& user, const std::string& host, const std::string& fileName);
    /// Empty when the user has none on that host.
    std::string getLocalFileName(const std::string& user, const std::string& host) const;

    std::string simpleFileName;
    std::vector<LocalFile> localFiles;
    /// The entries of a record written before, without their user: written back as they were, and never answered.
    std::vector<Host> hostsWithoutUser;
};

} // namespace bv::toolLink
