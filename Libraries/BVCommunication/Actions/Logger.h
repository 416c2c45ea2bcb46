#pragma once

namespace bv::actions::logger {

/// To the logger service, with LogMessage.
inline constexpr char Log[] = "Log";

} // namespace bv::actions::logger

namespace bv::keys::logger {

/// A bv::LogMessage.
inline constexpr char LogMessage[] = "LogMessage";

} // namespace bv::keys::logger
