#pragma once

// What the desktop client sends the geometry modeller in answer to its requests.

namespace bv::actions::modeller {

/// The file that the user chose to import, and to export into.
inline constexpr char ImportSTEPFile[] = "importSTEPFile";
inline constexpr char ExportCADFile[] = "exportCADFile";
/// A finished rubberband, with the note that the modeller gave it.
inline constexpr char CreateFromRubberband[] = "Model.CreateGeometry.FromRubberbandData";

} // namespace bv::actions::modeller

namespace bv::keys::modeller {

/// "File.Mode:Name" with a path that the service can open in "File.Name", or "File.Mode:Content" with an upload.
inline constexpr char FileMode[] = "File.Mode";
inline constexpr char FileModeName[] = "File.Mode:Name";
inline constexpr char FileModeContent[] = "File.Mode:Content";
inline constexpr char FilePath[] = "File.Name";

/// A JSON array of objects with "ID", "U", "V" and "W", in the coordinates of the drawing plane.
inline constexpr char RubberbandPoints[] = "View.Rubberband.PointDocument";
/// The sixteen values of the drawing plane's placement, by rows.
inline constexpr char RubberbandTransform[] = "View.Rubberband.Transform";

} // namespace bv::keys::modeller
