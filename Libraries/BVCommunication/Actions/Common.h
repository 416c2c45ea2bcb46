#pragma once

// The action names and JSON keys that processes share are declared once, in this folder, for sender and receiver
// alike. Each area of the protocol has a small header of its own, with its action names in bv::actions::<area> and its
// keys in bv::keys::<area>. Keys that only a record's own serialisation uses stay with that record.
//
// This header has those that belong to no area.

namespace bv::actions {

/// Answered by every process at once, with this same text.
inline constexpr char Ping[] = "Ping";

/// Answered with the service's state, for the toolkit.
inline constexpr char GetDebugInfo[] = "Debug.Info.Get";

} // namespace bv::actions

namespace bv::keys {

/// The member that names the operation of every request.
inline constexpr char Action[] = "action";

} // namespace bv::keys
