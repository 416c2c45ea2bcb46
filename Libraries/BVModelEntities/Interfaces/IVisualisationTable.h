#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVCore/DataStructures/GenericDataStructMatrix.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVModelEntities/Export.h"

#include <list>

namespace bv {

/// An entity that the client shows as a table. Callers find it with a dynamic cast.
class BV_MODEL_ENTITIES_EXPORT IVisualisationTable {
public:
    virtual ~IVisualisationTable() = default;

    /// All cells, with the header row or column.
    virtual GenericDataStructMatrix getTable() = 0;
    virtual void setTable(const GenericDataStructMatrix& table) = 0;
    virtual TableCfg getTableConfig(bool includeData) = 0;

    /// The decimal point of the numbers in the cells.
    virtual char getDecimalDelimiter() = 0;
    virtual bool visualiseTable() { return true; }
    virtual TableCfg::TableHeaderMode getHeaderMode() = 0;

    /// The filters that the user has set in the table view.
    virtual void setActiveFilters(const std::list<ValueComparisonDescription>& filters) = 0;
    virtual std::list<ValueComparisonDescription> getActiveFilters() const = 0;
};

} // namespace bv
