#pragma once

#include "BVCore/Logging/Log.h"

#include <algorithm>
#include <list>
#include <string>

namespace bv {

/// The first page, group or sub-group of that name, or null.
template <typename Part>
Part* findRibbonPart(const std::list<Part*>& parts, const std::string& name)
{
    const auto found = std::ranges::find(parts, name, &Part::getName);
    return found == parts.end() ? nullptr : *found;
}

/// Appends what `create` makes, unless the name is taken: then it gives that part, or logs the error and gives null.
template <typename Part, typename Create>
Part* addRibbonPart(std::list<Part*>& parts, const std::string& name, bool returnExisting, Create create,
                    const std::string& caller, const std::string& duplicateError)
{
    Part* existing = findRibbonPart(parts, name);
    if (!existing)
        return parts.emplace_back(create());
    if (returnExisting)
        return existing;
    BV_LOG_AS(caller, ERROR_LOG, duplicateError);
    return nullptr;
}

} // namespace bv
