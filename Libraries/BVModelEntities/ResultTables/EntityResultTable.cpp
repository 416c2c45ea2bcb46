/*
 * Puts a result table into the project tree and keeps its cells apart, in a data entity of which
 * it stores only ID and version. setTableData records both, and getTableData reads the entity on
 * the first call and keeps it for the next. The visible range starts from the stored members,
 * while edits of it stay in the properties. The cell types that exist are fixed at the end, where
 * both entity classes are registered for each.
 */
#include "BVModelEntities/ResultTables/EntityResultTable.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

#include <stdexcept>

template <class T>
EntityResultTable<T>::EntityResultTable(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                        ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcons("Default/TableVisible", "Default/TableHidden");
    addDefaultVisualizationTypes(bv::VisualisationTypes::Table);
}

template <class T>
void EntityResultTable<T>::createProperties()
{
    const PropertyDefiner range(getProperties(), "Visible Table Dimensions", "default");
    // Indices of rows and columns, from 0.
    range.addCount("Min Row", m_minRow, 0);
    range.addCount("Max Row", m_maxRow, 0);
    range.addCount("Min Column", m_minCol, 0);
    range.addCount("Max Column", m_maxCol, 0);
    // Creating the properties is no edit by the user, so their marks are cleared.
    getProperties().forceResetUpdateForAllProperties();
}

template <class T>
bool EntityResultTable<T>::updateFromProperties()
{
    setModified();
    getProperties().forceResetUpdateForAllProperties();
    return false;
}

template <class T>
void EntityResultTable<T>::addVisualizationNodes()
{
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddContainer);
    sendToViewer(message);
}

template <class T>
std::shared_ptr<EntityResultTableData<T>> EntityResultTable<T>::getTableData()
{
    ensureTableDataLoaded();
    return m_tableData;
}

template <class T>
void EntityResultTable<T>::setTableData(std::shared_ptr<TableData> data)
{
    // ID and version are read before the pointer is moved from. Null data sets both to invalidUID,
    // and getTableData then returns null.
    m_tableDataID = data ? data->getEntityID() : bv::invalidUID;
    m_tableDataVersion = data ? data->getEntityStorageVersion() : bv::invalidUID;
    m_tableData = std::move(data);
    setModified();
}

template <class T>
void EntityResultTable<T>::describeFields(StoredFields& fields)
{
    fields.required("TableDataID", m_tableDataID).required("TableDataVersion", m_tableDataVersion);
    fields.required("MinCol", m_minCol).required("MaxCol", m_maxCol);
    fields.required("MinRow", m_minRow).required("MaxRow", m_maxRow);
}

template <class T>
void EntityResultTable<T>::ensureTableDataLoaded()
{
    if (m_tableData || m_tableDataID == bv::invalidUID || m_tableDataVersion == bv::invalidUID)
        return;

    // The data may outlive the table, and its end is no removal from the model: it gets neither parent nor observer.
    EntityMap entityMap;
    auto entity = readEntityFromEntityIDAndVersion(nullptr, m_tableDataID, m_tableDataVersion, entityMap);
    if (entity)
        entity->setObserver(nullptr);
    m_tableData = entityCast<TableData>(std::move(entity));
    // One check for both steps, as the read and the cast may each give null. The member stays null
    // then, so the next call tries again.
    if (!m_tableData)
        throw std::runtime_error("Failed to load the Table Data.");
}

// The member functions are defined only here, so another cell type needs a line both here and in
// the header to link.
template class EntityResultTable<int32_t>;
template class EntityResultTable<int64_t>;
template class EntityResultTable<double>;
template class EntityResultTable<std::string>;

namespace {

// Registers a table class together with its data class. For int32_t the names are
// "EntityResultTable_int32" and "EntityResultTableData_int32".
template <class T>
struct ResultTableRegistrar {
    EntityFactoryRegistrar<EntityResultTable<T>> table{EntityResultTable<T>::className()};
    EntityFactoryRegistrar<EntityResultTableData<T>> data{EntityResultTableData<T>::className()};
};

// Nothing reads these objects: their constructors do the registration when the library is loaded.
const ResultTableRegistrar<int32_t> int32Tables;
const ResultTableRegistrar<int64_t> int64Tables;
const ResultTableRegistrar<double> doubleTables;
const ResultTableRegistrar<std::string> stringTables;

} // namespace
