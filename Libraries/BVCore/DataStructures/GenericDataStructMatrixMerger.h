#pragma once

#include "BVCore/DataStructures/GenericDataStructMatrix.h"

namespace bv {

/// Joins tables by their headers.
class BV_CORE_EXPORT GenericDataStructMatrixMerger {
public:
    GenericDataStructMatrixMerger() = delete;

    /// The columns are those of all tables in the order of first appearance, and the rows those of one table after the
    /// other. A column holds none above its first table, and empty texts where a later table lacks it. A table without
    /// data adds one empty row and no columns.
    static GenericDataStructMatrix tableMerge(const std::list<GenericDataStructMatrix>& tables, bool headerInRow);
};

} // namespace bv
