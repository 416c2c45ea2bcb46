#pragma once

#include <cstdint>
#include <list>

namespace bv {

/// Identifies an entity, a version of one, or an object of the user interface.
using UID = std::uint64_t;
using UIDList = std::list<UID>;

/// Stands for "none".
inline constexpr UID invalidUID = ~UID{0};

/// Identifies a service within its session; 0 stands for "none".
using ServiceID = std::uint16_t;

} // namespace bv
