#pragma once

namespace bv::actions::logger {

/// To the logger service, with LogMessage.
inline constexpr char Log[] = "Log";

/// With Flags. The first spreads from the hub over the central services, which send the second to their sessions.
inline constexpr char SetGlobal[] = "Logger.SetGlobal";
inline constexpr char SetFlags[] = "Logger.SetFlags";

} // namespace bv::actions::logger

namespace bv::keys::logger {

/// A bv::LogMessage.
inline constexpr char LogMessage[] = "LogMessage";

/// An array of the names of log flags.
inline constexpr char Flags[] = "Flags";

} // namespace bv::keys::logger
