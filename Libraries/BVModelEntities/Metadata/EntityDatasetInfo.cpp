/*
 * Shows the metadata of a project's measurement campaign as a read-only table, and lets the user
 * choose a Python script for event handling with its environment. The project property decides
 * which campaign getTableConfig asks the observer for. Property edits arrive in
 * updateFromProperties or nonValuePropertyValueSelected, which open the library dialog; the first
 * also requests the table anew when the project changes. The observer carries these requests, so
 * without one they are dropped and the table is empty. Active filters are stored as text and put
 * back on the columns whenever the table is built.
 */
#include "BVModelEntities/Metadata/EntityDatasetInfo.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCommunication/Actions/Shelf.h"
#include "BVCommunication/Actions/Views.h"
#include "BVCore/DataStructures/GenericDataStructMatrixMerger.h"
#include "BVCore/Json/JSONVectoriser.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Metadata/MetadataCampaign.h"
#include "BVCore/Text/EntityName.h"
#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Entity/SharedNames.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Interfaces/TableFilters.h"
#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/Library/LibraryElementSelectionCfg.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Scripts/EntityPythonManifest.h"
#include "BVModelEntities/Scripts/EntityPythonScript.h"
#include "BVModelEntities/Scripts/ScriptEnvironment.h"

namespace bv {

BV_REGISTER_ENTITY(EntityDatasetInfo);

namespace {

using EventBundle = PropertyBundleEventHandling;

constexpr char datasetProjectGroup[] = "General";
constexpr char datasetProjectProperty[] = "Project";

/// The paths of the free metadata in one row, and their values in a second.
GenericDataStructMatrix tabulateMetadata(const JsonValue& metadata)
{
    // Both rows follow the order of this list: a column holds a path in row 0 and its value in row
    // 1. With the number 5 under one path and the list [1,2] under the next, row 1 holds 5 and
    // then the list as JSON text.
    std::list<std::string> paths;
    JSONVectoriser::vectorise(metadata, paths, {}, JSONVectoriser::SkipObjectEntries);

    GenericDataStructMatrix table(2, static_cast<uint32_t>(paths.size()), "");
    uint32_t column = 0;
    for (const std::string& path : paths) {
        table.setValue({0, column}, path);
        if (const auto found = JSONVectoriser::getValue(metadata, path)) {
            // A cell holds no list, so the user sees a list's text.
            const JsonValue& value = *found;
            table.setValue({1, column},
                           value.IsArray() ? Variable(json::toJson(value)) : JSONToVariableConverter()(value));
        }
        // Advances even when no value was found; otherwise the next path would overwrite this one.
        ++column;
    }
    return table;
}

} // namespace

EntityDatasetInfo::EntityDatasetInfo(UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcon("Tree/Hint");
    setDefaultIsEditable(true);
    addDefaultVisualizationTypes(VisualisationTypes::Table);
}

void EntityDatasetInfo::createProperties(const std::string& projectName, UID scriptFolderID, UID manifestFolderID)
{
    PropertyDefiner(getProperties(), datasetProjectGroup).addProjectList(datasetProjectProperty, projectName);
    // The folders are handed over before setProperties, so that they are known when it sets up the
    // properties of this entity.
    m_eventHandling.setScriptFolderID(scriptFolderID);
    m_eventHandling.setManifestFolderID(manifestFolderID);
    m_eventHandling.setProperties(this);
    // Without this, the new project property could pass for an edit in updateFromProperties and
    // request a table.
    getProperties().forceResetUpdateForAllProperties();
}

bool EntityDatasetInfo::updateFromProperties()
{
    setModified();

    const auto* script =
        getProperties().getProperty<EntityPropertiesExtendedEntityList>(EventBundle::scriptPropertyName);
    const auto* environment =
        getProperties().getProperty<EntityPropertiesExtendedEntityList>(EventBundle::environmentPropertyName);
    if (!script || !environment) {
        BV_LOG_ERROR((script ? "Manifest selection property cast failed" : "Model selection property cast failed"));
        return false;
    }

    // The script comes first and the loop stops at the first match, so one update opens at most
    // one dialog. If both lists stand on the library option, the environment is not offered in
    // this call.
    for (const auto* list : {script, environment}) {
        if (list->getValueName() == EventBundle::loadFromLibraryOption &&
            list->getCurrentValueHandlingType() == EntityPropertiesBase::ValueHandlingType::Value) {
            offerShelfElementsFor(list->getName());
            break;
        }
    }

    // The flag must be read before the reset below clears it. A new project means a different
    // campaign, so the table is requested again over the old content.
    if (getProperties().require(datasetProjectProperty, datasetProjectGroup).needsUpdate() && getObserver()) {
        VisualisationCfg request;
        request.setVisualisationType(actions::views::SetupTable);
        request.setOverrideViewerContent(true);
        request.setAsActiveView(true);
        getObserver()->requestVisualisation(getEntityID(), request);
    }
    getProperties().forceResetUpdateForAllProperties();
    return false;
}

// Opens the library dialog only for the library option of the script or environment list; anything
// else is logged and ignored. The name is checked before the cast, so an unknown property is
// reported as unexpected whatever its type.
void EntityDatasetInfo::nonValuePropertyValueSelected(const EntityPropertiesBase* property)
{
    const std::string& name = property->getName();
    const auto* list = dynamic_cast<const EntityPropertiesExtendedEntityList*>(property);

    if (name != EventBundle::scriptPropertyName && name != EventBundle::environmentPropertyName) {
        BV_LOG_ERROR("Unexpected non value property change for property \"" << name << "\" in " << describeForLog()
                                                                            << " }");
    } else if (!list) {
        BV_LOG_ERROR("Property cast failed for property \"" << name << "\" in " << describeForLog() << " }");
    } else if (list->getValueName() != EventBundle::loadFromLibraryOption) {
        BV_LOG_ERROR("Unexpected value selected for property \"" << name << "\" in " << describeForLog()
                                                                 << ", \"SelectedValue\": \"" << list->getValueName()
                                                                 << "\" }");
    } else {
        offerShelfElementsFor(name);
    }
}

void EntityDatasetInfo::addVisualizationNodes()
{
    JsonDocument message = createViewerMessage(actions::tree::AddSceneNode);
    sendToViewer(message);
}

std::string EntityDatasetInfo::getProjectName() const
{
    return PropertyHelper::getProjectPropertyValue(this, datasetProjectProperty, datasetProjectGroup);
}

void EntityDatasetInfo::setProjectName(const std::string& name)
{
    PropertyHelper::setProjectPropertyValue(name, this, datasetProjectProperty, datasetProjectGroup);
    setModified();
}

GenericDataStructMatrix EntityDatasetInfo::getTable()
{
    BV_LOG_ERROR("getTable is not supported for EntityDatasetInfo");
    return {};
}

void EntityDatasetInfo::setTable(const GenericDataStructMatrix&)
{
    BV_LOG_ERROR("EntityDatasetInfo can not be set from config");
}

// The flag is ignored: the table is built with its data on each call. Without an observer or a
// campaign the result is an empty configuration, with a warning in the log.
TableCfg EntityDatasetInfo::getTableConfig(bool)
{
    if (!getObserver()) {
        BV_LOG_WARNING("Can not get metadata campaign. No observer for " << describeForLog() << " }");
        return {};
    }
    std::string collectionName;
    const std::optional<MetadataCampaign> campaign =
        getObserver()->getMetadataCampaign(getProjectName(), collectionName);
    if (!campaign) {
        BV_LOG_WARNING("No metadata campaign for project \"" << getProjectName() << "\"");
        return {};
    }

    std::list<std::string> labels;
    std::list<GenericDataStructMatrix> seriesTables;
    // Labels and tables are appended in step, so the nth label belongs to the nth table; the row
    // headers below rely on that.
    for (const MetadataSeries& series : campaign->getSeriesMetadata()) {
        labels.push_back(series.getLabel());
        seriesTables.push_back(tabulateMetadata(series.getMetadata()));
    }

    TableCfg table(GenericDataStructMatrixMerger::tableMerge(seriesTables, true), getHeaderMode());
    table.setEntityInformation(getBasicEntityInformation());
    table.setTitle(getName());
    table.setReadOnly(true);
    table.setColumnSortingEnabled(true);
    for (int column = 0; column < table.getColumnCount(); ++column)
        table.setColumnHeaderFilterBehavior(column, TableHeaderItemCfg::FilterBehavior::Text);

    // Headers are set by position, which fits only when the merged table has one row per series:
    // three series need exactly three rows. Otherwise the table is still returned, without these
    // headers.
    if (std::cmp_equal(table.getRowCount(), labels.size())) {
        int row = 0;
        for (const std::string& label : EntityName::removeMatchingParentPaths(labels))
            table.setRowHeader(row++, label);
    } else {
        BV_LOG_ERROR("Row header size mismatch for { \"Entity\": \""
                     << getName() << "\", \"ExpectedRowHeaderSize\": " << table.getRowCount()
                     << ", \"ActualRowHeaderSize\": " << labels.size() << " }");
    }

    // A filter whose column is missing is skipped but stays in m_activeFilters, so it can apply
    // again once a campaign brings a column with that text.
    for (const ValueComparisonDescription& filter : m_activeFilters) {
        if (TableHeaderItemCfg* header = table.getColumnHeaderByText(filter.getName()))
            header->addActiveFilter(filter);
        else
            BV_LOG_WARNING("Could not find column header for active filter \"" << filter.getName() << "\" in "
                                                                               << describeForLog() << " }");
    }
    return table;
}

// Gives nothing when the selected script cannot be had as a text file or its header cannot be
// interpreted. Only the second case is reported to the user here.
std::optional<std::string> EntityDatasetInfo::getEventHandlingFunction(PythonEventType event, EntityMap&)
{
    // The script is read for this call only. It must neither stay in the caller's map nor be reported as removed.
    std::unique_ptr<EntityBase> entity = readEntityFromEntityID(nullptr, m_eventHandling.getSelectedScript(this).first);
    if (entity)
        entity->setObserver(nullptr);
    const std::unique_ptr<EntityFileText> script = entityCast<EntityFileText>(std::move(entity));
    if (!script)
        return std::nullopt;

    PythonHeaderEventBuilder header;
    if (header.interpret(script->getText()))
        return header.getFunctionName(event);

    BV_USER_LOG_ERROR("Failed to anaylse given python script for event handling. Errors: " << header.getReport());
    return std::nullopt;
}

std::list<LibraryElement> EntityDatasetInfo::libraryElementWasSet(const LibraryElement& element, EntityBase*,
                                                                  NewModelStateInfo&)
{
    return fetchScriptEnvironment(element, EventBundle::environmentPropertyName, getObserver());
}

void EntityDatasetInfo::describeFields(StoredFields& fields)
{
    // The filters are stored as one text, built from them when writing and parsed back into them
    // when reading.
    std::string filters = fields.isWriting() ? TableFilters::toText(m_activeFilters) : std::string();
    fields.optional(TableFilters::storageKey, filters);
    if (fields.isReading() && !TableFilters::fromText(filters, m_activeFilters)) {
        BV_LOG_AS("bv::EntityDatasetInfo::readSpecificDataFromDataBase", ERROR_LOG,
                  "Failed to parse active filters for " << describeForLog() << " }");
    }
}

// Any name but the script property's counts as the environment; both callers pass one of the two.
// Collection, entity type and target folder must agree, so all three hang on the same test.
// Without an observer the selection is dropped.
void EntityDatasetInfo::offerShelfElementsFor(const std::string& propertyName)
{
    const bool isScript = propertyName == EventBundle::scriptPropertyName;

    LibraryElementSelectionCfg selection;
    selection.setCollectionName(isScript ? "PythonScripts" : "PythonEnvironments");
    selection.setCallBackAction(actions::shelf::CreateConfig);
    selection.setEntityType(isScript ? EntityPythonScript::className() : EntityPythonManifest::className());
    selection.setRequestingEntityID(getEntityID());
    selection.setNewEntityFolder(isScript ? sharedNames::PythonScriptsFolder : sharedNames::PythonManifestsFolder);
    selection.setPropertyName(propertyName);
    if (getObserver())
        getObserver()->requestConfigForModelDialog(selection);
}

// The closing brace is left out so that callers can add fields before it. An entity called Info
// gives EntityDatasetInfo { "Entity": "Info" and the caller's own text ends with the brace.
std::string EntityDatasetInfo::describeForLog() const
{
    return "EntityDatasetInfo { \"Entity\": \"" + getName() + '"';
}

} // namespace bv
