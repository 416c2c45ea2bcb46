#pragma once

#include "BVCore/DataStructures/GenericDataStructMatrix.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

typedef struct _object PyObject;

class EntityBase;
class EntityPropertiesBase;

namespace bv {
class IVisualisationTable;
}

namespace bv::scripthost {

/// The entities, properties and tables that the scripts of one request touch.
///
/// A name is resolved through the model service and read from the database once; later reads and changes stay in
/// memory until the buffer is saved, which stores every changed entity as a new version and reports them all to the
/// model service in one request.
class EntityBuffer {
public:
    static EntityBuffer& instance();

    /// Throws std::runtime_error for an unknown or unreadable entity.
    std::shared_ptr<EntityBase> getEntity(const std::string& name);

    /// New references.
    PyObject* getPropertyValue(const std::string& entityName, const std::string& propertyName,
                               const std::string& groupName);
    void setPropertyValue(const std::string& entityName, const std::string& propertyName, const std::string& groupName,
                          PyObject* value);
    PyObject* getTableCellValue(const std::string& tableName, uint32_t row, uint32_t column);
    PyObject* getText(const std::string& entityName);
    PyObject* getPropertyGroups(const std::string& entityName);

    void saveChangedEntities();
    void clearBuffer();

private:
    struct Table {
        IVisualisationTable* table = nullptr;
        /// Read once for the buffer's life.
        std::shared_ptr<const GenericDataStructMatrix> matrix;
    };

    EntityBuffer();

    EntityPropertiesBase* loadProperty(const std::string& entityName, const std::string& propertyName,
                                       const std::string& groupName);
    Table& loadTable(const std::string& tableName);
    void ensureValidRangeSelections(EntityBase& entity);

    std::map<std::string, std::shared_ptr<EntityBase>> m_entities;
    std::map<std::string, Table> m_tables;
    std::map<std::tuple<std::string, std::string, std::string>, EntityPropertiesBase*> m_properties;
};

} // namespace bv::scripthost
