#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "ScriptHost/Entities/EntityBuffer.h"

#include "BVBlockEntities/Blocks/BlockEntitiesAPI.h"
#include "BVCADEntities/Shapes/CADEntitiesAPI.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Tables/TableIndexSchemata.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/DataImport/EntityTableSelectedRanges.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/Interfaces/IVisualisationTable.h"
#include "BVModelEntities/Properties/IPropertyHandling.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "ScriptHost/Entities/PropertyPythonObjectConverter.h"
#include "ScriptHost/Module/PythonObjectBuilder.h"

#include <charconv>
#include <stdexcept>

namespace bv::scripthost {

namespace {

std::string cellText(const Variable& value)
{
    if (value.isConstCharPtr())
        return value.getString();
    char buffer[64];
    std::to_chars_result written{};
    if (value.isInt32())
        written = std::to_chars(buffer, buffer + sizeof(buffer), value.getInt32());
    else if (value.isInt64())
        written = std::to_chars(buffer, buffer + sizeof(buffer), value.getInt64());
    else if (value.isDouble())
        written = std::to_chars(buffer, buffer + sizeof(buffer), value.getDouble());
    else if (value.isFloat())
        written = std::to_chars(buffer, buffer + sizeof(buffer), value.getFloat());
    else if (value.isBool())
        return value.getBool() ? "true" : "false";
    else
        return {};
    return std::string(buffer, written.ptr);
}

} // namespace

EntityBuffer& EntityBuffer::instance()
{
    static EntityBuffer buffer;
    return buffer;
}

EntityBuffer::EntityBuffer()
{
    BlockEntitiesAPI::initialize();
    CADEntitiesAPI::initialize();
}

std::shared_ptr<EntityBase> EntityBuffer::getEntity(const std::string& name)
{
    if (const auto found = m_entities.find(name); found != m_entities.end())
        return found->second;
    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation(name, information) || information.getEntityName().empty())
        throw std::runtime_error("Requested entity " + name + " does not exist.");
    std::shared_ptr<EntityBase> entity =
        EntityAPI::readEntityFromEntityIDandVersion(information.getEntityID(), information.getEntityVersion());
    if (!entity)
        throw std::runtime_error("Failed to load entity: " + name);
    m_entities.emplace(name, entity);
    return entity;
}

EntityPropertiesBase* EntityBuffer::loadProperty(const std::string& entityName, const std::string& propertyName,
                                                 const std::string& groupName)
{
    const auto key = std::make_tuple(entityName, groupName, propertyName);
    if (const auto found = m_properties.find(key); found != m_properties.end())
        return found->second;
    const std::shared_ptr<EntityBase> entity = getEntity(entityName);
    EntityPropertiesBase* property = entity->getProperties().getProperty(propertyName, groupName);
    if (!property)
        throw std::runtime_error("Requested property " + propertyName + " does not exist in entity " + entityName);
    m_properties.emplace(key, property);
    return property;
}

PyObject* EntityBuffer::getPropertyValue(const std::string& entityName, const std::string& propertyName,
                                         const std::string& groupName)
{
    return PropertyPythonObjectConverter(loadProperty(entityName, propertyName, groupName)).GetValue();
}

void EntityBuffer::setPropertyValue(const std::string& entityName, const std::string& propertyName,
                                    const std::string& groupName, PyObject* value)
{
    PropertyPythonObjectConverter(loadProperty(entityName, propertyName, groupName)).SetValue(value);
}

EntityBuffer::Table& EntityBuffer::loadTable(const std::string& tableName)
{
    if (const auto found = m_tables.find(tableName); found != m_tables.end())
        return found->second;
    const std::shared_ptr<EntityBase> entity = getEntity(tableName);
    auto* table = dynamic_cast<IVisualisationTable*>(entity.get());
    if (!table)
        throw std::runtime_error("Requested table " + tableName + " is not a table.");
    return m_tables.emplace(tableName, Table{table, nullptr}).first->second;
}

PyObject* EntityBuffer::getTableCellValue(const std::string& tableName, uint32_t row, uint32_t column)
{
    Table& table = loadTable(tableName);
    if (!table.matrix)
        table.matrix = std::make_shared<const GenericDataStructMatrix>(table.table->getTable());
    if (row >= table.matrix->getNumberOfRows() || column >= table.matrix->getNumberOfColumns())
        throw std::runtime_error("Cell access out of range");
    return PythonObjectBuilder::setString(cellText(table.matrix->getValue(MatrixEntryPointer(row, column))));
}

PyObject* EntityBuffer::getText(const std::string& entityName)
{
    const std::shared_ptr<EntityBase> entity = getEntity(entityName);
    auto* text = dynamic_cast<EntityFileText*>(entity.get());
    if (!text)
        throw std::runtime_error("Entity " + entityName + " is not a text entity.");
    const std::string content = text->getText();
    text->releaseData();
    return PythonObjectBuilder::setString(content);
}

PyObject* EntityBuffer::getPropertyGroups(const std::string& entityName)
{
    return PythonObjectBuilder::setStringList(getEntity(entityName)->getProperties().getListOfGroups());
}

void EntityBuffer::ensureValidRangeSelections(EntityBase& entity)
{
    auto* selection = dynamic_cast<EntityTableSelectedRanges*>(&entity);
    if (!selection)
        return;
    const std::string tableName = selection->getTableName();
    Table* table = nullptr;
    try {
        table = &loadTable(tableName);
    } catch (const std::exception&) {
        BV_LOG_ERROR("Range selection \"" << selection->getName()
                                          << "\" references a non existing table: " << tableName);
        return;
    }
    if (!table->matrix)
        table->matrix = std::make_shared<const GenericDataStructMatrix>(table->table->getTable());
    const int rows = static_cast<int>(table->matrix->getNumberOfRows());
    const int columns = static_cast<int>(table->matrix->getNumberOfColumns());

    const TableRange userRange = selection->getSelectedRange();
    TableRange range = TableIndexSchemata::userRangeToMatrixRange(userRange, table->table->getHeaderMode());
    const TableCfg::TableHeaderMode ownMode = selection->getTableHeaderMode();
    const int lowestRow = ownMode == TableCfg::TableHeaderMode::FirstRow ? 1 : 0;
    const int lowestColumn = ownMode == TableCfg::TableHeaderMode::FirstColumn ? 1 : 0;

    std::string outOfRange;
    const auto note = [&](const char* label, int userValue) {
        outOfRange += (outOfRange.empty() ? "" : ", ") + std::string(label) + std::to_string(userValue);
    };
    if (range.getBottomRow() >= rows) {
        note("Bottom row: ", userRange.getBottomRow());
        range.setBottomRow(rows - 1);
    } else if (range.getBottomRow() < lowestRow) {
        note("Bottom row: ", userRange.getBottomRow());
        range.setBottomRow(lowestRow);
    }
    if (range.getTopRow() < lowestRow) {
        note("Top row: ", userRange.getTopRow());
        range.setTopRow(lowestRow);
    } else if (range.getTopRow() >= rows) {
        note("Top row: ", userRange.getTopRow());
        range.setTopRow(rows - 1);
    }
    if (range.getRightColumn() >= columns) {
        note("Right column: ", userRange.getRightColumn());
        range.setRightColumn(columns - 1);
    } else if (range.getRightColumn() < lowestColumn) {
        note("Right column: ", userRange.getRightColumn());
        range.setRightColumn(lowestColumn);
    }
    if (range.getLeftColumn() < lowestColumn) {
        note("Left column: ", userRange.getLeftColumn());
        range.setLeftColumn(lowestColumn);
    } else if (range.getLeftColumn() >= columns) {
        note("Left column: ", userRange.getLeftColumn());
        range.setLeftColumn(columns - 1);
    }
    if (outOfRange.empty())
        return;
    BV_LOG_WARNING("Range selection \"" << selection->getName()
                                        << " \" had its range adjusted outside the possible values. The adjusted "
                                           "values are capped accordingly. The value(s) out of range was(were): "
                                        << outOfRange);
    selection->setRange(TableIndexSchemata::matrixToUserRange(range, ownMode));
}

void EntityBuffer::saveChangedEntities()
{
    UIDList ids, versions;
    std::list<bool> forceVisible;
    // Capping may load tables into the buffer, so the names are walked rather than the map's iterators kept.
    for (auto entry = m_entities.begin(); entry != m_entities.end(); ++entry) {
        const std::shared_ptr<EntityBase> entity = entry->second;
        ensureValidRangeSelections(*entity);
        if (!entity->getModified())
            continue;
        if (auto* handling = dynamic_cast<IPropertyHandling*>(entity.get()))
            handling->updatePropertyVisibilities();
        entity->storeToDataBase();
        ids.push_back(entity->getEntityID());
        versions.push_back(entity->getEntityStorageVersion());
        forceVisible.push_back(false);
    }
    if (!ids.empty()) {
        if (!ModelServiceAPI::addEntitiesToModel(ids, versions, forceVisible, {}, {}, {},
                                                 "Entity property update by python execution service", true, true,
                                                 true))
            throw std::runtime_error("The model service did not take the changed entities");
        ModelServiceAPI::updatePropertyGrid();
    }
    clearBuffer();
}

void EntityBuffer::clearBuffer()
{
    m_properties.clear();
    m_tables.clear();
    m_entities.clear();
}

} // namespace bv::scripthost
