/*
 * Keeps the formats that addFormat registers in two places: a list of names in order of
 * registration, and a map from each name to its element names and unit combinations. Lookups by
 * format use the map. Combinations are stored as joined text, which separateCombinedUnitString
 * takes apart again.
 */
#include "BVCore/Variable/TupleDescription.h"

#include "BVCore/Text/String.h"

#include <algorithm>

namespace bv {
namespace {

// Stands for an empty unit in joined text, so that "V" and an empty unit become V,"" and not V
// with a bare comma.
constexpr char noUnit[] = R"("")";

} // namespace

std::string TupleDescription::createCombinedUnitsString(const std::vector<std::string>& units)
{
    std::vector<std::string> texts = units;
    std::ranges::replace(texts, std::string(), std::string(noUnit));
    return String::join(texts, ",");
}

std::vector<std::string> TupleDescription::separateCombinedUnitString(std::string_view text)
{
    // Commas are not escaped, so a unit that contains one would come back as two.
    std::vector<std::string> units = String::split(text, ',');
    std::ranges::replace(units, std::string(noUnit), std::string());
    return units;
}

std::vector<std::string> TupleDescription::getAllTupleElementNames() const
{
    std::vector<std::string> names;
    // A name that several formats share appears once for each of them.
    for (const auto& [name, format] : m_formats)
        names.insert(names.end(), format.elementNames.begin(), format.elementNames.end());
    return names;
}

std::vector<std::string> TupleDescription::getTupleElementNames(const std::string& format) const
{
    const auto found = m_formats.find(format);
    return found == m_formats.end() ? std::vector<std::string>() : found->second.elementNames;
}

std::vector<std::string> TupleDescription::getUnitCombinations(const std::string& format) const
{
    const auto found = m_formats.find(format);
    return found == m_formats.end() ? std::vector<std::string>() : found->second.unitCombinations;
}

void TupleDescription::addFormat(const std::string& name, std::vector<std::string> elementNames,
                                 const std::vector<std::vector<std::string>>& unitCombinations)
{
    // A second call with the same name lists it twice, replaces its element names and adds to its
    // combinations.
    m_formatNames.push_back(name);
    Format& format = m_formats[name];
    format.elementNames = std::move(elementNames);
    for (const std::vector<std::string>& units : unitCombinations)
        format.unitCombinations.push_back(createCombinedUnitsString(units));
}

} // namespace bv
