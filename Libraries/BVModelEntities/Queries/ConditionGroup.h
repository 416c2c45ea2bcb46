#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVModelEntities/Properties/PropertyTypes.h"

#include <string>

class EntityBase;

namespace bv {

/// Reads the condition that the user has entered in a group's properties "Name", "Comparator" and "Value".
ValueComparisonDescription readCondition(const EntityBase* host, const std::string& group,
                                         const std::string& dataType = {}, const std::string& unit = {});

bool conditionNeedsUpdate(const EntityBase* host, const std::string& group);

/// True when that changed anything.
bool setConditionVisible(EntityBase* host, const std::string& group, bool visible);

} // namespace bv
