#pragma once

// The client's file-manager connector, which keeps a project in step with a folder on the user's machine.

namespace bv::actions::fileManager {

/// Starts the connector, which handles the other actions from then on.
inline constexpr char InitializeApi[] = "FileManager.InitializeAPI";
inline constexpr char InitializeNewProject[] = "FileManager.InitializeNewProject";
inline constexpr char Commit[] = "FileManager.Commit";
inline constexpr char Checkout[] = "FileManager.Checkout";

} // namespace bv::actions::fileManager
