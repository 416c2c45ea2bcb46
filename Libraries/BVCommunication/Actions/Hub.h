#pragma once

// The hub session service as the registry of the central services, and as a client's first contact.

namespace bv::actions::hub {

inline constexpr char NewSessionService[] = "SessionService.New";
/// With a site session service's ID and URL. Answered with True while the hub knows it under both.
inline constexpr char CheckSessionServiceRegistered[] = "SessionService.CheckRegistered";

/// The hub passes these two on to the site session services, which pass the second on to their sessions.
inline constexpr char NewHubDirectoryService[] = "HubDirectoryService.New";
inline constexpr char NewShelfService[] = "ShelfSerivce.New";

/// The site session services answer this too.
inline constexpr char GetGlobalServicesUrl[] = "Get.GlobalServicesURL";
/// Only the site session services answer this.
inline constexpr char GetAuthUrl[] = "Get.AuthURL";

inline constexpr char GetBuildInformation[] = "Get.BuildInformation";
inline constexpr char GetProjectTemplates[] = "GetProjectTemplates";
inline constexpr char PrepareFrontendInstaller[] = "Get.PrepareFrontendInstaller";
inline constexpr char GetFrontendInstaller[] = "Get.FrontendInstaller";

} // namespace bv::actions::hub

namespace bv::keys::hub {

/// Of registrations and their replies.
inline constexpr char HubDirectoryUrl[] = "HubDirectoryService.URL";
inline constexpr char ShelfUrl[] = "ShelfSerivce.URL";
inline constexpr char DatabaseUrl[] = "Database.URL";
inline constexpr char WaitingSessions[] = "IniList";
/// An array of flag names, of which there is only this one.
inline constexpr char SessionState[] = "State";
inline constexpr char ConfirmedState[] = "SssConfirmed";

/// Of the reply that lists the global services.
inline constexpr char ServiceDbUrl[] = "Service.DbUrl";
inline constexpr char ServiceAuthUrl[] = "Service.AuthUrl";
inline constexpr char ServiceHdsUrl[] = "Service.HdsUrl";
inline constexpr char LoggerUrl[] = "Global.LoggerUrl";
inline constexpr char LogFlags[] = "Global.LogFlags";

} // namespace bv::keys::hub
