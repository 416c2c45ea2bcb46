#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Interfaces/IEventHandler.h"
#include "BVModelEntities/Interfaces/IVisualisationTable.h"
#include "BVModelEntities/Library/EntityBlockLibraryInterface.h"
#include "BVModelEntities/PropertyBundles/PropertyBundleEventHandling.h"

#include <list>
#include <optional>
#include <string>

namespace bv {

/// Shows the free metadata of a project's series as one read-only table, with a row for each series. A Python script
/// of the user's choice handles its events.
class BV_MODEL_ENTITIES_EXPORT EntityDatasetInfo : public TopologyEntity,
                                                   public IVisualisationTable,
                                                   public IEventHandler,
                                                   public EntityBlockLibraryInterface {
public:
    BV_ENTITY_CLASS(EntityDatasetInfo);

    explicit EntityDatasetInfo(UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                               ModelState* modelState = nullptr);

    void createProperties(const std::string& projectName, UID scriptFolderID, UID manifestFolderID);
    bool updateFromProperties() override;
    void nonValuePropertyValueSelected(const EntityPropertiesBase* property) override;
    void addVisualizationNodes() override;

    std::string getProjectName() const;
    void setProjectName(const std::string& name);

    /// The table exists only as a view: these two log an error.
    GenericDataStructMatrix getTable() override;
    void setTable(const GenericDataStructMatrix& table) override;
    /// Always with its data. Empty when the observer has no campaign for the project.
    TableCfg getTableConfig(bool includeData) override;
    char getDecimalDelimiter() override { return '.'; }
    TableCfg::TableHeaderMode getHeaderMode() override { return TableCfg::TableHeaderMode::FirstRow; }
    void setActiveFilters(const std::list<ValueComparisonDescription>& filters) override
    {
        changeField(m_activeFilters, filters);
    }
    std::list<ValueComparisonDescription> getActiveFilters() const override { return m_activeFilters; }

    std::string getScriptName() override { return m_eventHandling.getSelectedScript(this).second; }
    std::string getEnvironmentName() override { return m_eventHandling.getSelectedEnvironment(this).second; }
    std::optional<std::string> getEventHandlingFunction(PythonEventType event, EntityMap& entityMap) override;

    /// Fetches the environment that the element depends on, if any, from the shelf.
    std::list<LibraryElement> libraryElementWasSet(const LibraryElement& element, EntityBase* entity,
                                                   NewModelStateInfo& newState) override;

protected:
    void describeFields(StoredFields& fields) override;

private:
    void offerShelfElementsFor(const std::string& propertyName);
    /// How log records name this entity. The text ends inside its brace, so that more members can follow.
    std::string describeForLog() const;

    PropertyBundleEventHandling m_eventHandling;
    std::list<ValueComparisonDescription> m_activeFilters;
};

} // namespace bv
