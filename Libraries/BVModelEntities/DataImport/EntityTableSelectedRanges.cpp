/*
 * Holds a range of a table and the choices for importing it, nearly all of them as named
 * properties instead of fields, so that the user and the code change the same values.
 * createProperties has to run before the setters, which look the properties up by name. Bounds,
 * table name and header position are read-only for the user and come in through setRange and
 * setTableProperties. After an edit of the others, updateFromProperties marks the entity modified
 * and lets the two script properties appear or vanish with batching.
 */
#include "BVModelEntities/DataImport/EntityTableSelectedRanges.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVSystem/Text/NumberText.h"

#include <limits>
#include <stdexcept>

BV_REGISTER_ENTITY(EntityTableSelectedRanges);

namespace {

// These texts are both the labels and the keys of the properties. createProperties and the
// accessors must use the same constant, or a lookup misses the property.
constexpr char rangeGeneralGroup[] = "General";
constexpr char rangeImportProperty[] = "Consider for data import";
constexpr char rangeTableProperty[] = "Table name";
constexpr char rangeHeaderProperty[] = "Header position";
constexpr char rangeTypeProperty[] = "Datatype";
constexpr char topRowProperty[] = "Top row";
constexpr char bottomRowProperty[] = "Bottom row";
constexpr char leftColumnProperty[] = "Left column";
constexpr char rightColumnProperty[] = "Right column";
constexpr char batchingProperty[] = "Consider for batching";
constexpr char updateScriptProperty[] = "Update script";
constexpr char passOnScriptProperty[] = "Pass on script";
constexpr char entireRowProperty[] = "Select entire row";
constexpr char entireColumnProperty[] = "Select entire column";
constexpr char priorityProperty[] = "Execution priority";

/// The priority is a 32-bit integer of at least 0, held by an unsigned number outside the entity.
std::runtime_error priorityOutOfRange(int64_t priority, const std::string& entity)
{
    // The priority comes as a 64-bit number so that both kinds of bad value are printed as they
    // are: -1 from a property as well as 4294967295 from a caller.
    return std::runtime_error(bv::NumberText::toText(priority) + " lies outside the range of \"" + priorityProperty +
                              "\" of \"" + entity + "\", 0 to " +
                              bv::NumberText::toText(std::numeric_limits<int32_t>::max()) + '.');
}

} // namespace

EntityTableSelectedRanges::EntityTableSelectedRanges(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                                     ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcon("Default/SelectedRange");
    addDefaultVisualizationTypes(bv::VisualisationTypes::Range);
}

void EntityTableSelectedRanges::createProperties(const std::string& scriptFolderName, bv::UID scriptFolderID,
                                                 const std::string& scriptName, bv::UID scriptID,
                                                 const std::string& dataType)
{
    const PropertyDefiner general(getProperties(), rangeGeneralGroup, "default");
    general.addBool(rangeImportProperty, true);

    const PropertyDefiner source(getProperties(), "Source file");
    source.addString(rangeTableProperty).setReadOnly(true);
    source.addString(rangeHeaderProperty).setReadOnly(true);

    PropertyDefiner(getProperties(), "Data properties", "DatasetImportService")
        .addSelection(rangeTypeProperty, {"double", "float", "int64", "int32", "string", "datetime"}, dataType);

    // All four bounds start at 1, so a new range is the single cell in row 1 and column 1 until
    // setRange is called.
    for (const char* bound : {topRowProperty, bottomRowProperty, leftColumnProperty, rightColumnProperty})
        source.inGroup("Range").addInteger(bound, 1).setMin(1).setReadOnly(true);

    constexpr char strategyGroup[] = "Update strategy";
    const PropertyDefiner strategy = source.inGroup(strategyGroup);
    strategy.addBool(batchingProperty, false);
    // The two script properties start hidden because batching starts switched off.
    // UpdateVisibility keeps them in step from then on.
    strategy.addEntityList(updateScriptProperty, scriptFolderName, scriptFolderID, scriptName, scriptID)
        .setVisible(false);
    strategy.addBool(passOnScriptProperty, false).setVisible(false);
    general.inGroup(strategyGroup).addBool(entireRowProperty, false);
    general.inGroup(strategyGroup).addBool(entireColumnProperty, false);
    strategy.addInteger(priorityProperty, 0).setMin(0);
}

bool EntityTableSelectedRanges::updateFromProperties()
{
    // The modified flag takes over from the update marks of the properties, which the next line
    // resets. getModified looks at both, so without this call the edit would no longer count as a
    // change to be stored.
    setModified();
    getProperties().forceResetUpdateForAllProperties();
    return UpdateVisibility();
}

void EntityTableSelectedRanges::addVisualizationNodes()
{
    // The name is the entity's path in the project tree, so a range without one has no place there
    // and is not announced.
    if (getName().empty())
        return;
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddContainer);
    sendToViewer(message);
}

void EntityTableSelectedRanges::setTableProperties(const std::string& tableName, bv::UID tableID,
                                                   const std::string& headerPosition)
{
    // The range keeps its own copy of the table's name beside the ID. A table that is renamed
    // later still appears here under its former name until this is called again.
    PropertyHelper::setStringPropertyValue(tableName, this, rangeTableProperty);
    PropertyHelper::setStringPropertyValue(headerPosition, this, rangeHeaderProperty);
    m_tableID = tableID;
    setModified();
}

std::string EntityTableSelectedRanges::getTableName() const
{
    return PropertyHelper::getStringPropertyValue(this, rangeTableProperty);
}

bv::TableCfg::TableHeaderMode EntityTableSelectedRanges::getTableHeaderMode() const
{
    return bv::TableCfg::stringToHeaderMode(PropertyHelper::getStringPropertyValue(this, rangeHeaderProperty));
}

void EntityTableSelectedRanges::setRange(const bv::TableRange& range)
{
    // Equal bounds pass: top row 3 with bottom row 3 is a range of one row. Top row 3 with bottom
    // row 2 is refused before anything is written, so the former range stays whole. The caller
    // learns of it from the log alone.
    if (range.getBottomRow() < range.getTopRow() || range.getRightColumn() < range.getLeftColumn()) {
        BV_LOG_ERROR("Tried to set a table selection range with non fitting values.");
        return;
    }
    PropertyHelper::setIntegerPropertyValue(range.getTopRow(), this, topRowProperty);
    PropertyHelper::setIntegerPropertyValue(range.getBottomRow(), this, bottomRowProperty);
    PropertyHelper::setIntegerPropertyValue(range.getLeftColumn(), this, leftColumnProperty);
    PropertyHelper::setIntegerPropertyValue(range.getRightColumn(), this, rightColumnProperty);
    setModified();
}

bv::TableRange EntityTableSelectedRanges::getSelectedRange() const
{
    const auto getBound = [this](const char* name) { return PropertyHelper::getIntegerPropertyValue(this, name); };
    return {getBound(topRowProperty), getBound(leftColumnProperty), getBound(bottomRowProperty),
            getBound(rightColumnProperty)};
}

bool EntityTableSelectedRanges::getSelectEntireRow() const
{
    return getSwitch(entireRowProperty);
}

void EntityTableSelectedRanges::setSelectEntireRow(bool select)
{
    setSwitch(entireRowProperty, select);
}

bool EntityTableSelectedRanges::getSelectEntireColumn() const
{
    return getSwitch(entireColumnProperty);
}

void EntityTableSelectedRanges::setSelectEntireColumn(bool select)
{
    setSwitch(entireColumnProperty, select);
}

std::string EntityTableSelectedRanges::getSelectedType() const
{
    return PropertyHelper::getSelectionPropertyValue(this, rangeTypeProperty);
}

bool EntityTableSelectedRanges::getConsiderForImport() const
{
    return PropertyHelper::getBoolPropertyValue(this, rangeImportProperty, rangeGeneralGroup);
}

void EntityTableSelectedRanges::setConsiderForImport(bool consider)
{
    PropertyHelper::setBoolPropertyValue(consider, this, rangeImportProperty, rangeGeneralGroup);
    setModified();
}

bool EntityTableSelectedRanges::getConsiderForBatchprocessing() const
{
    return getSwitch(batchingProperty);
}

void EntityTableSelectedRanges::setConsiderForBatchprocessing(bool consider)
{
    // The value has to be set first, because UpdateVisibility reads it back to decide whether the
    // script properties show.
    PropertyHelper::setBoolPropertyValue(consider, this, batchingProperty);
    UpdateVisibility();
}

std::string EntityTableSelectedRanges::getScriptName() const
{
    return PropertyHelper::getEntityListPropertyValueName(this, updateScriptProperty);
}

bool EntityTableSelectedRanges::getPassOnScript() const
{
    return getSwitch(passOnScriptProperty);
}

void EntityTableSelectedRanges::setPassOnScript(bool passOn)
{
    setSwitch(passOnScriptProperty, passOn);
}

uint32_t EntityTableSelectedRanges::getBatchingPriority() const
{
    // A range without this property counts as priority 0, which is also the value that
    // createProperties gives to a new one.
    const auto* priority = getProperties().getProperty<EntityPropertiesInteger>(priorityProperty);
    if (!priority)
        return 0;
    // A negative number, as an unsigned one, would put the range last in its batch instead of first.
    if (priority->getValue() < 0)
        throw priorityOutOfRange(priority->getValue(), getName());
    return static_cast<uint32_t>(priority->getValue());
}

void EntityTableSelectedRanges::setBatchingPriority(uint32_t priority)
{
    auto* property = getProperties().getProperty<EntityPropertiesInteger>(priorityProperty);
    if (!property)
        return;
    // The check has to come before the cast: 2147483648 is one more than an int32_t can hold and
    // would turn into a negative priority, which getBatchingPriority refuses. The largest priority
    // accepted is 2147483647.
    if (priority > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        throw priorityOutOfRange(priority, getName());
    property->setValueInRange(static_cast<int32_t>(priority));
    setModified();
}

void EntityTableSelectedRanges::describeFields(StoredFields& fields)
{
    // The rest of the range's own state lives in its properties, so the table's ID is the one
    // field to list.
    fields.required("TableID", m_tableID);
}

bool EntityTableSelectedRanges::getSwitch(const char* name) const
{
    // A missing property gives a null pointer, which is tested before the value is read.
    const auto* property = getProperties().getProperty<EntityPropertiesBoolean>(name);
    return property && property->getValue();
}

void EntityTableSelectedRanges::setSwitch(const char* name, bool value)
{
    // The entity is marked modified only when the property exists, so setting a switch that the
    // range lacks does not cause a new version.
    if (auto* property = getProperties().getProperty<EntityPropertiesBoolean>(name)) {
        property->setValue(value);
        setModified();
    }
}

bool EntityTableSelectedRanges::UpdateVisibility()
{
    // Both properties follow the batching switch together. The result goes back through
    // updateFromProperties, where it tells whether the property grid must be refreshed.
    return getProperties().updateVisibility({updateScriptProperty, passOnScriptProperty},
                                            getConsiderForBatchprocessing());
}
