/*
 * Registers the five range kinds under their JSON type names and creates the matching kind from a
 * JSON object.
 */
#include "BVGui/Tables/TableRangeFactory.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Tables/TableRangeKinds.h"

namespace bv {

namespace {

// The names come from the same toString() that writes "Type", so a written range is read back as
// its own kind.
const TableRangeFactoryRegistrar<TableRangeCell> cellRegistrar(toString(TableRangeType::Cell));
const TableRangeFactoryRegistrar<TableRangeColumn> columnRegistrar(toString(TableRangeType::Column));
const TableRangeFactoryRegistrar<TableRangeRow> rowRegistrar(toString(TableRangeType::Row));
const TableRangeFactoryRegistrar<TableRangeSection> sectionRegistrar(toString(TableRangeType::Section));
const TableRangeFactoryRegistrar<TableRangeTable> tableRegistrar(toString(TableRangeType::Table));

} // namespace

TableRangeFactory& TableRangeFactory::instance()
{
    // Built on the first call, so it can also be used during static initialization.
    static TableRangeFactory factory;
    return factory;
}

std::unique_ptr<TableRange> TableRangeFactory::create(const ConstJsonObject& object)
{
    if (json::exists(object, "Type"))
        return instance().createFromJSON(object, "Type");

    auto section = std::make_unique<TableRangeSection>();
    section->setFromJsonObject(object);
    return section;
}

} // namespace bv
