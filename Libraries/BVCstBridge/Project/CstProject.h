#pragma once

#include "BVToolBridge/Project/ToolProject.h"

#include <memory>
#include <mutex>

namespace bv::cstBridge {

class StudioConnector;

/// A CST Studio Suite project: the project file "<name>.cst", the folder "<name>" that the tool extracts beside it,
/// and as its results the tree "<name>/Result". Before a commit the tool saves the project and describes its model;
/// around a restore it closes and opens the project again.
class CstProject : public toolBridge::ToolProject {
public:
    CstProject();
    ~CstProject() override;

    const toolBridge::ToolTexts& texts() const override;
    bool hasProjectFolder() const override { return true; }
    bool allowsNestedFiles() const override { return true; }

    std::vector<toolBridge::LocalEntry> listLocalResults(const std::string& base,
                                                         const std::string& projectFile) const override;
    std::vector<toolBridge::LocalEntry> listCachedResults(const std::filesystem::path& versionFolder) const override;
    std::string entityPathOf(const std::string& relativePath, const std::string& namePart) const override
    {
        return namePart + "/" + relativePath;
    }
    void appendDeletionsWithoutResults(std::list<std::string>& deletions, const std::string& namePart) const override;
    std::filesystem::path localPathOf(const std::string& base, const std::string& projectFile,
                                      const std::string& relativePath) const override;
    void deleteLocalProject(const std::string& base, const std::string& projectFile) const override;

    void prepareCommit(toolBridge::ProjectManager& manager, const std::string& projectFile) override;
    void closeTool(const std::string& projectFile) override;
    void reopenTool(const std::string& projectFile) override;
    void uploadModelInformation(toolBridge::ProjectManager& manager, uint64_t informationID,
                                uint64_t informationVersion) override;

private:
    /// The link of a get, from closing the project to opening it again after the restore or the download.
    std::unique_ptr<StudioConnector> m_restoring;
    std::mutex m_restoringMutex;
};

} // namespace bv::cstBridge
