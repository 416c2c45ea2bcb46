/*
 * Implements what all nodes of the model share: identity, place in the hierarchy, change tracking,
 * and the tree item shown to the client. Changes run through setModified, which tells the observer
 * and sets the flag that makes the next store write a version. The setDefault functions go around
 * it, so that what a constructor sets does not count as a change. Messages for the client are
 * built here and leave through the observer.
 */
#include "BVModelEntities/Entity/EntityBase.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Properties/EntityPropertiesBase.h"
#include "BVSystem/Exceptions/Exception.h"

#include <atomic>

namespace {

// Atomic because entities on different threads may read the pointer while it is replaced. This
// covers the pointer, not the generator it points to.
std::atomic<bv::UniqueUIDGenerator*> globalUidGenerator = nullptr;

} // namespace

EntityBase::EntityBase(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : m_parent(parent), m_observer(observer), m_modelState(modelState)
{
    // Written directly to the tree item, because setEntityID would report a change to the observer
    // while the entity is still being constructed.
    m_treeItem.setEntityID(id);
}

EntityBase::~EntityBase()
{
    // The derived parts are already destroyed at this point, so parent and observer can treat the
    // pointer as a plain EntityBase at most.
    if (m_parent)
        m_parent->removeChild(this);
    if (m_observer)
        m_observer->entityRemoved(this);
}

void EntityBase::setUidGenerator(bv::UniqueUIDGenerator* generator)
{
    globalUidGenerator = generator;
}

bv::UniqueUIDGenerator* EntityBase::getUidGenerator()
{
    return globalUidGenerator;
}

bv::UID EntityBase::createEntityUID()
{
    // Read once, so that the check and the use see the same pointer even if another thread
    // replaces it in between.
    bv::UniqueUIDGenerator* generator = getUidGenerator();
    if (!generator)
        throw bv::NotInitializedException("No UID generator is set");
    return generator->getUID();
}

void EntityBase::setEntityID(bv::UID id)
{
    if (id == getEntityID())
        return;
    m_treeItem.setEntityID(id);
    setModified();
}

std::string EntityBase::getNameOnly() const
{
    // "Geometry/Box1" gives "Box1". A name that yields no levels is returned whole.
    const std::vector<std::string> levels = bv::String::split(getName(), '/', true);
    return levels.empty() ? getName() : levels.back();
}

void EntityBase::setName(const std::string& name)
{
    m_treeItem.setEntityName(name);
    // Unlike setEntityID, this marks the entity modified even when the name stays the same.
    setModified();
}

void EntityBase::detachFromHierarchy()
{
    if (m_parent)
        m_parent->removeChild(this);
    // With the parent forgotten, the destructor does not call removeChild a second time.
    m_parent = nullptr;
}

EntityBase* EntityBase::getEntityFromName(const std::string& name)
{
    // Looks at this entity alone. A class with children has to override it to search below.
    return name == getName() ? this : nullptr;
}

bool EntityBase::getEntityBox(double&, double&, double&, double&, double&, double&)
{
    // The six arguments are left untouched, so callers must check the result before using them.
    return false;
}

void EntityBase::setModified()
{
    // The observer is told at each call, also when the entity is already modified, and before the
    // flag is set.
    if (m_observer)
        m_observer->entityModified(this);
    m_modified = true;
}

bool EntityBase::getModified() const
{
    // An edited property counts at once, before updateFromProperties has dealt with it.
    return m_modified || m_properties.anyPropertyNeedsUpdate();
}

void EntityBase::nonValuePropertyValueSelected(const EntityPropertiesBase* property)
{
    BV_LOG_WARNING("Unhandled non value property selection { \"Name\": \""
                   << property->getName() << "\", \"Group\": \"" << property->getGroup() << "\", \"HandlingType\": \""
                   << bv::PropertyBase::toString(property->getCurrentValueHandlingType()) << "\" }");
}

void EntityBase::setCustomVisualizationViewFlags(VisualisationType type, bv::WidgetViewBase::ViewFlags flags)
{
    m_visualisationTypes.setCustomViewFlags(type, flags);
}

void EntityBase::fillContextMenu(const bv::MenuRequestData*, bv::MenuCfg& menu)
{
    const auto addTrigger = [&menu](const char* name, const char* icon, const char* button) {
        menu.addButton(name, name, icon, bv::MenuButtonCfg::TriggerButton)->setTriggerButton(button);
    };
    addTrigger("Show", "ContextMenu/Show.png", "View/Visibility/Show Selected");
    addTrigger("Hide", "ContextMenu/Hide.png", "View/Visibility/Hide Selected");
    // The separator appears only when Delete or Rename follows it.
    if (m_deletable || getTreeItemEditable())
        menu.addSeparator();
    if (m_deletable)
        addTrigger("Delete", "ContextMenu/Remove.png", "Model/Edit/Delete");
    if (getTreeItemEditable())
        menu.addButton("Rename", "Rename", "ContextMenu/Rename.png", bv::MenuButtonCfg::Rename);
}

void EntityBase::setInputDependency(const EntityVersions& dependencies)
{
    m_inputDependency = dependencies;
    // This overrides an earlier setUpdateSelfDependency(false), so a caller that wants it off must
    // say so after setting the dependencies.
    m_updateSelfDependency = true;
    setModified();
}

void EntityBase::setOutputDependency(const EntityVersions& dependencies)
{
    m_outputDependency = dependencies;
    m_updateSelfDependency = true;
    setModified();
}

void EntityBase::setIsCopyable(bool copyable)
{
    // Must come before changeField, after which both values are equal. The flag stays set once
    // raised: going from true to false and back to true still counts as changed.
    m_isCopyableChanged |= copyable != m_isCopyable;
    changeField(m_isCopyable, copyable);
}

bool EntityBase::deserialiseFromJSON(const bv::ConstJsonObject&, const bv::CopyInformation&, EntityMap&)
{
    return false;
}

void EntityBase::setDefaultTreeItem(const bv::EntityTreeItem& item)
{
    // The tree item also holds the ID and the version, which the assignment would overwrite. An
    // entity with ID 7 keeps it, whatever ID the given item carries, but it does take over the
    // item's name.
    const bv::UID id = getEntityID();
    const bv::UID version = getEntityStorageVersion();
    m_treeItem = item;
    m_treeItem.setEntityID(id);
    m_treeItem.setEntityVersion(version);
    m_treeItem.resetModified();
}

void EntityBase::setDefaultIcons(const std::string& visibleIcon, const std::string& hiddenIcon)
{
    m_treeItem.setIcons({visibleIcon, hiddenIcon});
    // This resets the whole tree item, not just the icons, so earlier changes to it would also
    // pass as defaults. Constructors should therefore set defaults before anything else.
    m_treeItem.resetModified();
}

void EntityBase::setDefaultIsEditable(bool editable)
{
    m_treeItem.setIsEditable(editable);
    m_treeItem.resetModified();
}

void EntityBase::setDefaultSelectChildren(bool select)
{
    m_treeItem.setSelectChilds(select);
    m_treeItem.resetModified();
}

void EntityBase::setDefaultVisualizationTypes(const bv::VisualisationTypes& types)
{
    m_visualisationTypes = types;
    m_visualisationTypes.resetModified();
}

void EntityBase::addDefaultVisualizationTypes(bv::VisualisationTypes::Visualisations types)
{
    m_visualisationTypes.addVisualisation(types);
    m_visualisationTypes.resetModified();
}

void EntityBase::setDefaultIsCopyable(bool copyable)
{
    // Assigned directly, since setIsCopyable would record a change and mark the entity modified.
    m_isCopyable = copyable;
    m_isCopyableChanged = false;
}

bv::JsonDocument EntityBase::createViewerMessage(std::string_view action) const
{
    // Both getters are virtual, so a class that overrides them changes what the client receives.
    bv::JsonDocument message;
    message.add(bv::keys::Action, action)
        .add(bv::keys::tree::Item, getTreeItem())
        .add(bv::keys::tree::VisualizationTypes, getVisualizationTypes());
    return message;
}

void EntityBase::sendToViewer(bv::JsonDocument& message, const EntityVersions& prefetch) const
{
    if (m_observer)
        m_observer->sendMessageToViewer(message, prefetch);
}
