#pragma once

#include "BVToolLink/Export.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bv::toolLink {

/// Where the desktops keep a linked tool's project: the project file's name, and its local path on each host. It is
/// stored as one text in the project's newest "Model" document, one line for the name and two for each host, each
/// ended by "\n" alone. A name with a line break cannot be stored.
class BV_TOOL_LINK_EXPORT ProjectRecord {
public:
    using Host = std::pair<std::string, std::string>;

    static constexpr char member[] = "ProjectInformation";

    /// A pair with an empty host or file name is skipped.
    static ProjectRecord fromText(const std::string& text);
    std::string toText() const;

    /// The host moves to the end of the list with its new file.
    void setLocalFileName(const std::string& host, const std::string& fileName);
    /// Empty when the host has none.
    std::string getLocalFileName(const std::string& host) const;

    std::string simpleFileName;
    std::vector<Host> hosts;
};

} // namespace bv::toolLink
