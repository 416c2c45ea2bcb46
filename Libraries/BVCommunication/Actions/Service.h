#pragma once

// What describes a service or a machine in any request or reply.

namespace bv::actions::service {

/// Answered with a plain JSON object that starts with the four load figures.
inline constexpr char GetSystemInformation[] = "System.GetInformation";

} // namespace bv::actions::service

namespace bv::keys::service {

inline constexpr char ID[] = "Service.ID";
inline constexpr char Name[] = "Service.Name";
inline constexpr char Type[] = "Service.Type";
inline constexpr char Url[] = "Service.URL";
inline constexpr char ProcessID[] = "PROCESS.ID";

/// In percent.
inline constexpr char GlobalCpuLoad[] = "Global.CPU.Load";
inline constexpr char GlobalMemoryLoad[] = "Global.Memory.Load";
inline constexpr char ProcessCpuLoad[] = "Process.CPU.Load";
inline constexpr char ProcessMemoryLoad[] = "Process.Memory.Load";

} // namespace bv::keys::service

/// The names, and at once the types, of the services that others treat specially.
namespace bv::serviceNames {

inline constexpr char HubSession[] = "HubSessionService";
inline constexpr char HubDirectory[] = "HubDirectoryService";
inline constexpr char SiteSession[] = "SiteSessionService";
inline constexpr char SiteDirectory[] = "SiteDirectoryService";
inline constexpr char Relay[] = "SocketForwarder";
inline constexpr char Model[] = "Model";
inline constexpr char Ui[] = "UI";

} // namespace bv::serviceNames
