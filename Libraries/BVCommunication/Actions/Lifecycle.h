#pragma once

namespace bv::actions::lifecycle {

/// To a freshly started service, with IniData.
inline constexpr char Initialize[] = "Initialize";

/// To every confirmed service of a session, with RunData.
inline constexpr char Run[] = "Run";

/// To the running services of a session, about another one. The second also goes to the directory services.
inline constexpr char ServiceConnected[] = "Service.Connected";
inline constexpr char ServiceDisconnected[] = "Service.Disconnected";

/// An orderly end is the first two, in this order. After a failure, the third comes alone.
inline constexpr char PreShutdown[] = "Service.PreShutdown";
inline constexpr char Shutdown[] = "Shutdown";
inline constexpr char EmergencyShutdown[] = "Service.EmergencyShutdown";

/// Asks one service to leave its session.
inline constexpr char ShutdownRequested[] = "Service.ShutdownRequested";

} // namespace bv::actions::lifecycle

namespace bv::keys::lifecycle {

/// A ServiceInitData.
inline constexpr char IniData[] = "IniData";

/// A ServiceRunData.
inline constexpr char RunData[] = "RunData";

} // namespace bv::keys::lifecycle
