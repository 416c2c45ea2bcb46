#pragma once

// Opening, supervising and closing a session. docs/protocol.md has the order and the members of each request.

namespace bv::actions::session {

/// From a client: first to the hub session service, then to the site session service that it names.
inline constexpr char New[] = "Session.New";
/// From a client to its site session service, and from there on to the directory services.
inline constexpr char Shutdown[] = "Session.Shutdown";

/// From a client to the hub session service.
inline constexpr char CheckProjectOpen[] = "Check.ProjectOpen";

/// From a site session service to the hub session service. The second goes on to the directory services.
inline constexpr char Confirm[] = "Session.Confirm";
inline constexpr char ShutdownCompleted[] = "Session.ShutdownCompleted";

/// From a session's members to their site session service.
inline constexpr char ConfirmService[] = "Service.Confirm";
inline constexpr char CheckStartupCompleted[] = "Service.CheckStartupCompleted";
inline constexpr char ShowService[] = "Service.Show";
inline constexpr char ServiceClosing[] = "Service.Closing";
inline constexpr char GetExists[] = "Session.GetExists";

/// From the directory services to a site session service.
inline constexpr char ServiceFailure[] = "Session.ServiceFailure";
inline constexpr char ServiceStartupFailed[] = "Service.Startup.Failed";
inline constexpr char ServiceShutdownCompleted[] = "ShutdownCompleted";

/// From developer tools to a site session service.
inline constexpr char GetMandatoryServices[] = "Get.MandatoryServices";
inline constexpr char AddMandatoryService[] = "Session.AddMandatory";
inline constexpr char RemoveMandatoryService[] = "Session.RemoveMandatory";
inline constexpr char EnableServiceDebug[] = "Service.DebugEnable";
inline constexpr char DisableServiceDebug[] = "Service.DebugDisable";

} // namespace bv::actions::session

namespace bv::keys::session {

/// "<project name>:<collection name>".
inline constexpr char ID[] = "Session.ID";
inline constexpr char Type[] = "Session.Type";
inline constexpr char Project[] = "Session.Project";
inline constexpr char User[] = "Session.User";
inline constexpr char Exists[] = "Session.Exists";
/// An array of objects with a service's ID, name and type.
inline constexpr char Services[] = "Session.Services";
/// An array with an object for each session.
inline constexpr char Sessions[] = "Sessions";
inline constexpr char SessionServiceUrl[] = "SessionService.URL";

/// Of the request to open a session.
inline constexpr char UserName[] = "User.Name";
inline constexpr char ProjectName[] = "Project.Name";
inline constexpr char ProjectVersion[] = "Project.Version";
inline constexpr char CollectionName[] = "Collection.Name";
inline constexpr char UserCollection[] = "Settings.UserCollection";
inline constexpr char StartRelay[] = "Start.Relay";
inline constexpr char Hidden[] = "Hidden";

/// Of its reply. Only the session's creator learns the secret.
inline constexpr char Secret[] = "Session.Secret";
inline constexpr char ToolBarTabOrder[] = "UI.TTB.TabOrder";
inline constexpr char LogFlags[] = "LogFlags";

/// Among the values of the hub's answer that a project is open: true while its session is shutting down.
inline constexpr char Closing[] = "Session.Closing";

} // namespace bv::keys::session
