#pragma once

#include "BVGui/Tables/TableCfg.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

/// The property in which the user tells where an imported table has its header.
namespace bv::headerPosition {

inline constexpr char group[] = "Table header";
inline constexpr char name[] = "Header position";

inline EntityPropertiesSelection& createProperty(EntityProperties& properties, TableCfg::TableHeaderMode mode)
{
    using enum TableCfg::TableHeaderMode;
    return PropertyDefiner(properties, group, "tableInformation")
        .addSelection(name, {TableCfg::toString(FirstRow), TableCfg::toString(FirstColumn), TableCfg::toString(None)},
                      TableCfg::toString(mode));
}

} // namespace bv::headerPosition
