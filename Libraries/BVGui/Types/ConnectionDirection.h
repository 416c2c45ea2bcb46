#pragma once

#include "BVGui/Export.h"

#include <list>
#include <string>
#include <string_view>

namespace bv {

/// The direction in which a connection leaves a connector. `Out` and `In` are relative to the item's centre.
enum class ConnectionDirection { Any, Left, Up, Right, Down, Out, In };

/// Both conversions log what they do not know and throw std::runtime_error.
BV_GUI_EXPORT std::string toString(ConnectionDirection direction);
BV_GUI_EXPORT ConnectionDirection stringToConnectionDirection(std::string_view text);

BV_GUI_EXPORT std::list<ConnectionDirection> getAllConnectionDirections();
BV_GUI_EXPORT ConnectionDirection inversedConnectionDirection(ConnectionDirection direction);

} // namespace bv
