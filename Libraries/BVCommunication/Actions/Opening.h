#pragma once

// How services have the client choose or open other projects, and open documents outside its own window.

namespace bv::actions::opening {

/// With a DialogCfg. The callback brings a ProjectInformation as its Config.
inline constexpr char SelectProject[] = "UI.ProjectSelectDialog";
/// With a ProjectInformation as Config. Starts another client.
inline constexpr char OpenProject[] = "Project.OpenNew";
/// With an entity's name, and the name, type and content of its file. Starts the program that the user has for it.
inline constexpr char OpenRawFile[] = "UI.OpenRawFile";

} // namespace bv::actions::opening

namespace bv::keys::opening {

/// Missing for the latest version.
inline constexpr char ProjectVersion[] = "Project.Version";
/// The extension, without the dot.
inline constexpr char FileType[] = "File.Type";

} // namespace bv::keys::opening
