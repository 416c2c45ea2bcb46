/*
 * Holds the texts under which the query bundles create their properties and find them again. A
 * host that was read back is searched with the same texts, so changing one cuts the link to
 * properties created earlier.
 */
#pragma once

#include <string>

/// The groups and properties of the query bundles.
namespace bv::queryNames {

inline constexpr char datasetGroup[] = "Dataset";
inline constexpr char project[] = "Project name";
inline constexpr char series[] = "Measurement series";
inline constexpr char parameterCount[] = "Number of parameter queries";
inline constexpr char metadataCount[] = "Number of metadata queries";

inline constexpr char quantityGroup[] = "Quantity settings";
inline constexpr char component[] = "Component";
inline constexpr char format[] = "Format";
inline constexpr char tupleUnits[] = "Units";

inline constexpr char matrixGroup[] = "Matrix entry";
inline constexpr char row[] = "Row";
inline constexpr char column[] = "Column";

inline constexpr char settingsGroup[] = "Query settings";
inline constexpr char orderReproducible[] = "Order reproducible";
inline constexpr char queryCount[] = "Number of queries";

/// Of every group that holds a condition.
inline constexpr char name[] = "Name";
// Its visibility tells PropertyBundleQuerySettings whether a condition is in use.
inline constexpr char comparator[] = "Comparator";
inline constexpr char value[] = "Value";
inline constexpr char dataType[] = "Data type";
inline constexpr char unit[] = "Unit";

/// Groups are numbered from 1.
inline std::string parameterGroup(int number)
{
    // For number 3 this is "Query settings_3", which differs from the unnumbered settingsGroup
    // only by the suffix.
    return "Query settings_" + std::to_string(number);
}

inline std::string metadataGroup(int number)
{
    return "Series metadata_" + std::to_string(number);
}

inline std::string definitionGroup(int number)
{
    return "Query definition_" + std::to_string(number);
}

} // namespace bv::queryNames
