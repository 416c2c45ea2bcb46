/*
 * Keeps a coordinate system as nine numbers, three each for the origin, the z-axis and the x-axis,
 * and sends them to the viewer as one flat array. A single table drives both the creation of the
 * properties and the filling of the array, so the two cannot drift apart. The setters for the
 * active and global state change the flag, the icons and the modified mark, while the viewer
 * message is a separate step.
 */
#include "BVModelEntities/Setup/EntityCoordinateSystem.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/ProjectTree.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Setup/TriggerEntry.h"
#include "BVSystem/Text/NumberText.h"

BV_REGISTER_ENTITY(EntityCoordinateSystem);

namespace {

// One coordinate: the group and name of its property, and its value in a new entity. The initial
// values put the origin at (0, 0, 0), the z-axis along (0, 0, 1) and the x-axis along (1, 0, 0).
struct CoordinateDefinition {
    const char* group;
    const char* name;
    double initialValue;
};

/// In the order in which the viewer expects them.
constexpr CoordinateDefinition coordinateDefinitions[] = {
    {EntityCoordinateSystem::originGroup, "X", 0}, {EntityCoordinateSystem::originGroup, "Y", 0},
    {EntityCoordinateSystem::originGroup, "Z", 0}, {EntityCoordinateSystem::zAxisGroup, "X", 0},
    {EntityCoordinateSystem::zAxisGroup, "Y", 0},  {EntityCoordinateSystem::zAxisGroup, "Z", 1},
    {EntityCoordinateSystem::xAxisGroup, "X", 1},  {EntityCoordinateSystem::xAxisGroup, "Y", 0},
    {EntityCoordinateSystem::xAxisGroup, "Z", 0},
};

} // namespace

EntityCoordinateSystem::EntityCoordinateSystem(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                               ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcons("Default/LocalCoordinateSystemVisible", "Default/LocalCoordinateSystemHidden");
    setDefaultIsEditable(true);
}

void EntityCoordinateSystem::createProperties()
{
    for (const auto& [group, name, initialValue] : coordinateDefinitions)
        createOrientationProperty(group, name, initialValue);
    getProperties().forceResetUpdateForAllProperties();
}

bool EntityCoordinateSystem::updateFromProperties()
{
    // The coordinates are read from the properties whenever a message is built, so there is no
    // copy to refresh here.
    setModified();
    return false;
}

void EntityCoordinateSystem::setActive(bool active)
{
    m_isActive = active;
    updateIcons();
    setModified();
}

void EntityCoordinateSystem::setGlobal(bool global)
{
    m_isGlobal = global;
    updateIcons();
    setModified();
}

void EntityCoordinateSystem::addVisualizationItem(bool)
{
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddCoordinateSystem);
    sendWithPlacement(message);
}

void EntityCoordinateSystem::updateVisualizationItem()
{
    bv::JsonDocument message;
    message.add(bv::keys::Action, bv::actions::tree::UpdateCoordinateSystem).add(bv::keys::tree::Item, getTreeItem());
    sendWithPlacement(message);
}

void EntityCoordinateSystem::fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu)
{
    // Comes before the base class call, so that the entry and its separator precede what the base
    // class adds.
    bv::addTriggerEntry(menu, "Activate", "Modeling/Coordinate Systems/Activate");
    EntityBase::fillContextMenu(request, menu);
}

void EntityCoordinateSystem::describeFields(StoredFields& fields)
{
    fields.required("isGlobal", m_isGlobal).required("isActive", m_isActive);
}

void EntityCoordinateSystem::createOrientationProperty(const std::string& group, const std::string& name, double value)
{
    // For "X" and 1 this makes a hidden number "#X" with 1 and a visible text "X" with the same
    // value as text. Both are in one group, because getValue looks for the twin in the group of
    // the coordinate.
    const PropertyDefiner coordinates(getProperties(), group);
    coordinates.addDouble('#' + name, value).setVisible(false);
    coordinates.addString(name, bv::NumberText::toText(value));
}

// A missing twin counts as 0, so the position array keeps its nine entries and later coordinates
// do not move up.
double EntityCoordinateSystem::getValue(const std::string& group, const std::string& name) const
{
    const auto* twin = getProperties().getProperty<EntityPropertiesDouble>('#' + name, group);
    return twin ? twin->getValue() : 0.0;
}

void EntityCoordinateSystem::sendWithPlacement(bv::JsonDocument& message) const
{
    // Entries 0 to 2 are the origin, 3 to 5 the z-axis and 6 to 8 the x-axis. The numbers travel
    // without names, so the order of the table gives them their meaning. A new system sends 0, 0,
    // 0, 0, 0, 1, 1, 0, 0.
    std::vector<double> position;
    for (const CoordinateDefinition& coordinate : coordinateDefinitions)
        position.push_back(getValue(coordinate.group, coordinate.name));
    sendToViewer(message.add(bv::keys::tree::Position, position).add(bv::keys::tree::Active, m_isActive));
}

void EntityCoordinateSystem::updateIcons()
{
    // An icon name is joined from kind, visibility and state: an active local system gets
    // "Default/LocalCoordinateSystemVisibleActive" and
    // "Default/LocalCoordinateSystemHiddenActive". With both flags false the names equal the
    // defaults that the constructor sets.
    const std::string prefix = m_isGlobal ? "Default/GlobalCoordinateSystem" : "Default/LocalCoordinateSystem";
    const std::string suffix = m_isActive ? "Active" : "";
    setTreeItemIcons({prefix + "Visible" + suffix, prefix + "Hidden" + suffix});
    setTreeItemEditable(!m_isGlobal);
}
