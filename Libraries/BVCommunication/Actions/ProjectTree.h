#pragma once

// How entities announce themselves to the client's project tree.

namespace bv::actions::tree {

inline constexpr char AddContainer[] = "UI.View.Node.AddContainer";
/// An item without children and without a body in the 3D view.
inline constexpr char AddSceneNode[] = "UI.VIEW.OBJ.SceneNode";
/// With PathFrom and PathTo.
inline constexpr char RenameEntity[] = "UI.VIEW.Entity.Name.Rename";

/// With Position and Active.
inline constexpr char AddCoordinateSystem[] = "UI.View.Node.AddCS";
inline constexpr char UpdateCoordinateSystem[] = "UI.View.Node.UpdateCS";

} // namespace bv::actions::tree

namespace bv::keys::tree {

/// An EntityTreeItem.
inline constexpr char Item[] = "Tree.Item";
/// A VisualisationTypes.
inline constexpr char VisualizationTypes[] = "VisualizationTypes";
/// While such a container is visible, the 3D view keeps global coordinates. False when it is missing.
inline constexpr char RequiresGlobalTransformation[] = "Model.Item.RequiresGlobalTransformation";

/// The full names of an entity before and after it is renamed.
inline constexpr char PathFrom[] = "Path.From";
inline constexpr char PathTo[] = "Path.To";

/// Of a coordinate system. The position is nine numbers: the origin, the z-axis and the x-axis.
inline constexpr char Position[] = "Position";
inline constexpr char Active[] = "Active";

} // namespace bv::keys::tree
