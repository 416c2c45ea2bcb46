#pragma once

// The directory services, which start the processes of a session.

namespace bv::actions::directory {

/// With IniData.
inline constexpr char StartService[] = "Service.Start.Single";
/// With the IniData that all share, and the session's list of services.
inline constexpr char StartServices[] = "Service.Start.Multiple";
/// With IniData. Answered, once the relay listens, with its URL and its websocket URL.
inline constexpr char StartRelay[] = "Service.Start.Relay";

/// From a site directory service to the hub directory service, both with the four memory figures.
inline constexpr char NewSite[] = "SiteDirectoryService.New";
inline constexpr char UpdateLoad[] = "SystemLoad.Update";

} // namespace bv::actions::directory

namespace bv::keys::directory {

/// The names of the services that a site can start.
inline constexpr char SupportedServices[] = "Services.Supported";

/// An array of objects with a SiteUrl.
inline constexpr char Sites[] = "SiteDirectoryServices";
inline constexpr char SiteUrl[] = "URL";

/// Bytes, as decimal digits in a string.
inline constexpr char PhysicalMemoryAvailable[] = "System.PhysicalMemory.Available";
inline constexpr char VirtualMemoryAvailable[] = "System.VirtualMemory.Available";
inline constexpr char PhysicalMemoryTotal[] = "System.PhysicalMemory.Total";
inline constexpr char VirtualMemoryTotal[] = "System.VirtualMemory.Total";

} // namespace bv::keys::directory
