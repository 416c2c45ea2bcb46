#pragma once

namespace bv::actions::logger {

/// To the logger service, with LogMessage.
inline constexpr char Log[] = "Log";

/// With Flags. The first spreads from the hub over the central services, which send the second to their sessions.
inline constexpr char SetGlobal[] = "Logger.SetGlobal";
inline constexpr char SetFlags[] = "Logger.SetFlags";

/// With a service's URL, to which every new record is then sent. The first is answered with an array of those so far.
inline constexpr char RegisterListener[] = "Service.Register";
inline constexpr char RemoveListener[] = "Service.Remove";

/// With a session's UserName and that user's proof of login. The reply's text is an array of the user's records.
inline constexpr char GetUserLogs[] = "Logger.GetUserLogs";

} // namespace bv::actions::logger

namespace bv::keys::logger {

/// A bv::LogMessage.
inline constexpr char LogMessage[] = "LogMessage";

/// An array of the names of log flags.
inline constexpr char Flags[] = "Flags";

} // namespace bv::keys::logger
