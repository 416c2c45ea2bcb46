#pragma once

// The directory services, which start the processes of a session.

namespace bv::actions::directory {

/// With IniData.
inline constexpr char StartService[] = "Service.Start.Single";
/// With the IniData that all share, and the session's list of services.
inline constexpr char StartServices[] = "Service.Start.Multiple";
/// With IniData. Answered, once the relay listens, with its URL and its websocket URL.
inline constexpr char StartRelay[] = "Service.Start.Relay";

} // namespace bv::actions::directory
