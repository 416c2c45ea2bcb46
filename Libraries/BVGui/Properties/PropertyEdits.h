#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVGui/Export.h"

namespace bv {

/// Refuses a change of the property grid in which a property comes without its value (or, for a list, its choice),
/// throwing json::UnreadableValue with the property's name. A grid description read elsewhere may lack it, and the
/// property then keeps its own; in a change, that default would be stored as if it had been typed.
BV_GUI_EXPORT void refusePropertiesWithoutValues(const ConstJsonObject& grid);

} // namespace bv
