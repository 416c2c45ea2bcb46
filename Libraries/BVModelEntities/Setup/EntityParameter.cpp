/*
 * Holds an expression, the number it was evaluated to, and a record of the properties that depend
 * on it. The expression and the number are separate properties, and nothing here computes one from
 * the other. The record is a map from entity ID to property keys; the add and remove methods mark
 * the entity as modified when they change it. For storage it is flattened into two arrays of equal
 * length, whose entries belong together by index, and loading joins them again.
 */
#include "BVModelEntities/Setup/EntityParameter.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

BV_REGISTER_ENTITY(EntityParameter);

namespace {

constexpr char expressionProperty[] = "Value";
constexpr char evaluatedProperty[] = "#Value";
// These two keys are part of the stored format. If one is renamed, loading a project stored before
// finds no array under it and leaves the parameter without dependencies.
constexpr char dependentIDsKey[] = "dependUID";
constexpr char dependentPropertiesKey[] = "dependProp";

} // namespace

EntityParameter::EntityParameter(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcons("Default/ParameterVisible", "Default/ParameterHidden");
}

void EntityParameter::createProperties()
{
    const PropertyDefiner general(getProperties(), "General");
    general.addString(expressionProperty, "0");
    general.addString("Description");
    // Hidden because the user edits the expression; getNumericValue reads this number.
    general.inGroup("").addDouble(evaluatedProperty, 0.0).setVisible(false);
    getProperties().forceResetUpdateForAllProperties();
}

bool EntityParameter::updateFromProperties()
{
    setModified();
    getProperties().forceResetUpdateForAllProperties();
    return false;
}

void EntityParameter::addVisualizationItem(bool)
{
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddContainer);
    sendToViewer(message);
}

std::string EntityParameter::getValue() const
{
    const auto* property = getProperties().getProperty<EntityPropertiesString>(expressionProperty);
    return property ? property->getValue() : std::string();
}

void EntityParameter::setValue(const std::string& expression)
{
    if (auto* property = getProperties().getProperty<EntityPropertiesString>(expressionProperty))
        property->setValue(expression);
}

double EntityParameter::getNumericValue() const
{
    const auto* property = getProperties().getProperty<EntityPropertiesDouble>(evaluatedProperty);
    return property ? property->getValue() : 0.0;
}

void EntityParameter::addDependency(bv::UID entityID, const std::string& propertyName, const std::string& propertyGroup)
{
    // The key is built as in the removal by name and group, so that the removal finds what was
    // added here.
    addDependencyByIndex(entityID, EntityProperties::createKey(propertyName, propertyGroup));
}

void EntityParameter::addDependencyByIndex(bv::UID entityID, const std::string& propertyKey)
{
    // The insertion reports false for a key that is already there, so a duplicate does not mark
    // the entity as modified.
    if (m_dependencies[entityID].emplace(propertyKey, true).second)
        setModified();
}

void EntityParameter::removeDependency(bv::UID entityID)
{
    if (m_dependencies.erase(entityID) > 0)
        setModified();
}

// Removes one property of an entity; an unknown entity or property changes nothing.
void EntityParameter::removeDependency(bv::UID entityID, const std::string& propertyName,
                                       const std::string& propertyGroup)
{
    const auto entity = m_dependencies.find(entityID);
    if (entity == m_dependencies.end() ||
        !entity->second.erase(EntityProperties::createKey(propertyName, propertyGroup)))
        return;
    // hasDependency looks only for the ID, so an entity must not stay behind without keys. If
    // entity 7 has the keys "a" and "b", removing "a" keeps it and removing "b" drops it.
    if (entity->second.empty())
        m_dependencies.erase(entity);
    setModified();
}

void EntityParameter::removeAllDependencies()
{
    m_dependencies.clear();
    setModified();
}

void EntityParameter::addStorageData(bv::bson::Builder& storage)
{
    EntityBase::addStorageData(storage);

    bv::bson::ArrayBuilder ids;
    bv::bson::ArrayBuilder keys;
    // Writes one pair for each property, so an ID repeats: entity 7 with the keys "a" and "b"
    // gives the IDs 7, 7 and the keys "a", "b". The flag is not stored, since it is true in each
    // entry.
    for (const auto& [id, properties] : m_dependencies) {
        for (const auto& [key, isUsed] : properties) {
            ids.append(id);
            keys.append(key);
        }
    }
    storage.append(dependentIDsKey, ids).append(dependentPropertiesKey, keys);
}

void EntityParameter::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    EntityBase::readSpecificDataFromDataBase(document, entityMap);

    // The parameter is usable without its dependencies, so damage only ends their list.
    m_dependencies.clear();
    const bv::bson::Element ids = document[dependentIDsKey];
    const bv::bson::Element keys = document[dependentPropertiesKey];
    if (!ids.is(bv::bson::Type::Array) || !keys.is(bv::bson::Type::Array))
        return;

    auto key = keys.getArray().begin();
    for (const bv::bson::Element& id : ids.getArray()) {
        if (!id.isInteger() || !key->is(bv::bson::Type::String))
            break;
        // Repeated IDs merge into one entry again. The map is written directly and not through
        // addDependencyByIndex, so that loading does not mark the entity as modified.
        m_dependencies[id.getUInt64()][key->getString()] = true;
        ++key;
    }
}
