#pragma once

// How blocks and connections show themselves in the client's graphics editors.

namespace bv::actions::graphics {

/// With VisualizationConfig and a GraphicsNewEditorPackage. An editor that is open stays as it is.
inline constexpr char CreateEditor[] = "UI.GraphicsEditor.Create";
/// With VisualizationConfig and Package. An element that the editor already has is replaced.
inline constexpr char AddItem[] = "UI.GraphicsEditor.Item.Add";
inline constexpr char AddConnection[] = "UI.GraphicsEditor.Connection.Add";
/// With EditorName and the element's ID.
inline constexpr char RemoveItem[] = "UI.GraphicsEditor.Item.Remove";
inline constexpr char RemoveConnection[] = "UI.GraphicsEditor.Connection.Remove";

} // namespace bv::actions::graphics

namespace bv::keys::graphics {

inline constexpr char VisualizationConfig[] = "Visualization.Config";
/// A GraphicsScenePackage or a GraphicsConnectionPackage.
inline constexpr char Package[] = "GraphicsEditor.Package";
inline constexpr char EditorName[] = "GraphicsEditor.Name";
inline constexpr char ItemID[] = "GraphicsEditor.Item.ID";
inline constexpr char ConnectionID[] = "GraphicsEditor.Connection.ID";

} // namespace bv::keys::graphics
