#pragma once

#include "BVGui/Factories/FactoryTemplate.h"
#include "BVGui/Tables/TableRange.h"

namespace bv {

class BV_GUI_EXPORT TableRangeFactory : public FactoryTemplate<TableRange> {
public:
    static TableRangeFactory& instance();

    /// An object without "Type" is a section. An unknown type gives null.
    static std::unique_ptr<TableRange> create(const ConstJsonObject& object);

private:
    TableRangeFactory() : FactoryTemplate("TableRange") {}
};

template <typename Kind>
using TableRangeFactoryRegistrar = FactoryRegistrarTemplate<TableRangeFactory, Kind>;

} // namespace bv
