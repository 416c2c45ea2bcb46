#pragma once

#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalBase.h"
#include "BVCore/Project/ProjectInformation.h"

namespace bv {

/// Stands for another project in a project diagram, at its current version or at a chosen one.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockHierarchicalProjectItem : public EntityBlockHierarchicalBase {
public:
    BV_ENTITY_CLASS(EntityBlockHierarchicalProjectItem);
    explicit EntityBlockHierarchicalProjectItem(UID id = 0, EntityBase* parent = nullptr,
                                                EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

    /// Only the name, the type and the collection are kept.
    ProjectInformation getProjectInformation() const;
    void setProjectInformation(const ProjectInformation& project);

    bool getUseLatestVersion() const { return PropertyHelper::getBoolPropertyValue(this, useCurrentVersion); }
    void setUseLatestVersion(bool use) { PropertyHelper::setBoolPropertyValue(use, this, useCurrentVersion); }
    std::string getCustomVersion() const { return PropertyHelper::getStringPropertyValue(this, customVersion); }
    void setCustomVersion(const std::string& version)
    {
        PropertyHelper::setStringPropertyValue(version, this, customVersion);
    }

    void createProperties() override;
    bool updateFromProperties() override;
    std::string getElementTypeString() const override { return "Project"; }
    std::string getBlockFolderName() const override { return "Projects"; }

protected:
    /// The tree shows the icon of the project's type.
    void createNavigationTreeEntry() override;
    void describeFields(StoredFields& fields) override;

private:
    static constexpr char useCurrentVersion[] = "Use current version";
    static constexpr char customVersion[] = "Custom version";

    std::string m_projectName;
    std::string m_projectType;
    std::string m_collectionName;
};

} // namespace bv
