/*
 * Keeps a reference to another project as three stored strings, and lets the property grid choose
 * between its current version and a typed one. The strings come in through setProjectInformation
 * and pass through describeFields as stored fields, while the version choice lives in the
 * properties. The project type also picks the icon in the navigation tree, so the project
 * information must be set before the tree entry is created.
 */
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalProjectItem.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

namespace bv {

BV_REGISTER_ENTITY(EntityBlockHierarchicalProjectItem);

EntityBlockHierarchicalProjectItem::EntityBlockHierarchicalProjectItem(UID id, EntityBase* parent,
                                                                       EntityObserver* observer, ModelState* modelState)
    : EntityBlockHierarchicalBase(id, parent, observer, modelState)
{
    setDefaultIsCopyable(false);
    setBlockDefaults("Hierarchical Project Item", "ProjectTemplates/DefaultIcon");
}

ProjectInformation EntityBlockHierarchicalProjectItem::getProjectInformation() const
{
    ProjectInformation project;
    project.setProjectName(m_projectName);
    project.setProjectType(m_projectType);
    project.setCollectionName(m_collectionName);
    return project;
}

void EntityBlockHierarchicalProjectItem::setProjectInformation(const ProjectInformation& project)
{
    m_projectName = project.getProjectName();
    m_projectType = project.getProjectType();
    m_collectionName = project.getCollectionName();
    // The strings are plain members and not properties, so the change is marked here by hand.
    setModified();
}

void EntityBlockHierarchicalProjectItem::createProperties()
{
    const PropertyDefiner project(getProperties(), "Project");
    project.addBool(useCurrentVersion, true)
        .setToolTip("If enabled, the last active version will be used (same as opening the project regulary).");
    // Starts hidden because the switch above starts on; updateFromProperties shows it once the
    // switch is off.
    project.addString(customVersion, "1")
        .setToolTip("Specify a custom version to be used when opening the project.")
        .setVisible(false);
    EntityBlockHierarchicalBase::createProperties();
}

bool EntityBlockHierarchicalProjectItem::updateFromProperties()
{
    const bool gridChanged = getProperties().updateVisibility({customVersion}, !getUseLatestVersion());
    // Noted before the default is put back, because the return value must still tell that an
    // emptied field has become "1".
    const bool wasEmpty = getCustomVersion().empty();
    if (wasEmpty)
        setCustomVersion("1");
    return gridChanged || EntityBlockHierarchicalBase::updateFromProperties() || wasEmpty;
}

void EntityBlockHierarchicalProjectItem::createNavigationTreeEntry()
{
    EntityTreeItem item = getTreeItem();
    // Both icons use the same path: the type "X" gives "ProjectTemplates/X" twice.
    item.setIcons({"ProjectTemplates/" + m_projectType, "ProjectTemplates/" + m_projectType});
    JsonDocument message = createViewerMessage(actions::tree::AddContainer);
    message.getWriter().set(keys::tree::Item, item);
    sendToViewer(message);
}

void EntityBlockHierarchicalProjectItem::describeFields(StoredFields& fields)
{
    EntityBlockHierarchicalBase::describeFields(fields);
    fields.required("ProjectName", m_projectName)
        .required("ProjectType", m_projectType)
        .required("CollectionName", m_collectionName);
}

} // namespace bv
