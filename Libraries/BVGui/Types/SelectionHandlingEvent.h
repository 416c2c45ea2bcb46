#pragma once

#include "BVGui/Export.h"
#include "BVSystem/Types/Flags.h"

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

namespace bv {

/// What applying a selection did to the views.
enum class SelectionHandlingEvent : uint64_t {
    Default = 0,
    NewViewRequested = 0x1,
    ActiveViewChanged = 0x2,
    ActiveViewChangeRequested = 0x4,
};
BV_FLAG_OPERATORS(SelectionHandlingEvent)

/// Both conversions log what they do not know and fall back to `Default`.
BV_GUI_EXPORT std::string toString(SelectionHandlingEvent event);
BV_GUI_EXPORT SelectionHandlingEvent stringToSelectionHandlingEvent(std::string_view text);

using SelectionHandlingResult = Flags<SelectionHandlingEvent>;

/// The set flags, and their names, from the lowest bit upwards.
BV_GUI_EXPORT std::list<SelectionHandlingEvent> getAllSetEvents(SelectionHandlingResult flags);
BV_GUI_EXPORT std::list<std::string> toStringList(SelectionHandlingResult flags);

/// Unknown names are logged and left out.
template <typename Names = std::list<std::string>>
SelectionHandlingResult stringListToSelectionHandlingResult(const Names& names)
{
    SelectionHandlingResult flags;
    for (const auto& name : names)
        flags |= stringToSelectionHandlingEvent(name);
    return flags;
}

} // namespace bv
