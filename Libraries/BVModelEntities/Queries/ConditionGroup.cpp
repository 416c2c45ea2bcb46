/*
 * Treats the name, comparator and value of a property group as one condition, so that the
 * quantity, parameter and metadata groups can be read, checked for changes and shown or hidden in
 * the same way.
 */
#include "BVModelEntities/Queries/ConditionGroup.h"

#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Queries/QueryPropertyNames.h"

namespace bv {

ValueComparisonDescription readCondition(const EntityBase* host, const std::string& group, const std::string& dataType,
                                         const std::string& unit)
{
    ValueComparisonDescription condition(PropertyHelper::getSelectionPropertyValue(host, queryNames::name, group),
                                         PropertyHelper::getSelectionPropertyValue(host, queryNames::comparator, group),
                                         PropertyHelper::getStringPropertyValue(host, queryNames::value, group),
                                         dataType, unit);
    // The origin tells where the value was entered: a group "G" of a host "H" gives "Value" of "G"
    // of "H", each name in quotes.
    condition.setOrigin(std::string("\"") + queryNames::value + "\" of \"" + group + "\" of \"" + host->getName() + '"');
    return condition;
}

bool conditionNeedsUpdate(const EntityBase* host, const std::string& group)
{
    const auto needsUpdate = [&](const char* name) { return host->getProperties().require(name, group).needsUpdate(); };
    return needsUpdate(queryNames::name) || needsUpdate(queryNames::comparator) || needsUpdate(queryNames::value);
}

// The three properties change together, so a condition is not left half visible.
bool setConditionVisible(EntityBase* host, const std::string& group, bool visible)
{
    return host->getProperties().updateVisibility({queryNames::name, queryNames::comparator, queryNames::value},
                                                  visible, group);
}

} // namespace bv
