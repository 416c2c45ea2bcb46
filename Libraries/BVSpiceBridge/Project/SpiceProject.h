#pragma once

#include "BVToolBridge/Project/ToolProject.h"

namespace bv::spiceBridge {

/// An LTspice project: the schematic S.asc and, as its results, the files S.<anything> beside it. Other schematics
/// in the folder, such as S.v2.asc, are never versioned or removed.
class SpiceProject : public toolBridge::ToolProject {
public:
    const toolBridge::ToolTexts& texts() const override;
    bool hasProjectFolder() const override { return false; }
    bool allowsNestedFiles() const override { return false; }

    std::vector<toolBridge::LocalEntry> listLocalResults(const std::string& base,
                                                         const std::string& projectFile) const override;
    std::vector<toolBridge::LocalEntry> listCachedResults(const std::filesystem::path& versionFolder) const override;
    std::string entityPathOf(const std::string& relativePath, const std::string&) const override
    {
        return relativePath;
    }
    std::filesystem::path localPathOf(const std::string& base, const std::string& projectFile,
                                      const std::string& relativePath) const override;
    void deleteLocalProject(const std::string& base, const std::string& projectFile) const override;
};

} // namespace bv::spiceBridge
