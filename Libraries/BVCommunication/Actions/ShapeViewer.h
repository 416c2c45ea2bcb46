#pragma once

// What bodies and face annotations ask of the client's 3D view. The view reads their facets from the database; the
// keys that name them, and the surface colour, are those of MeshViewer.h.

namespace bv::actions::shapeViewer {

inline constexpr char AddShape[] = "UI.View.Nodes.AddFromDataBase";
/// With keys::model::EntityID and the appearance.
inline constexpr char UpdateColor[] = "UI.VIEW.OBJ.UpdateColor";

} // namespace bv::actions::shapeViewer

namespace bv::keys::shapeViewer {

// The appearance. A colour is three fractions from 0 to 1.
inline constexpr char EdgeColor[] = "Model.Item.Edge.Color";
inline constexpr char MaterialType[] = "Model.Item.MaterialType";
inline constexpr char TextureType[] = "Model.Item.Texture.Type";
inline constexpr char TextureReflective[] = "Model.Item.Texture.Reflective";

inline constexpr char BackFaceCulling[] = "Model.Item.BackFace.Culling";
/// Of two coinciding faces, the one with the smaller factor is drawn in front.
inline constexpr char OffsetFactor[] = "Model.Item.OffsetFactor";
inline constexpr char ManageParentVisibility[] = "Model.Item.ManageParentVis";
inline constexpr char ManageChildVisibility[] = "Model.Item.ManageChildVis";
inline constexpr char ShowWhenSelected[] = "Model.Item.ShowWhenSelected";
/// The 4 x 4 matrix row by row, with the translation in the last column. Only bodies have it.
inline constexpr char Transformation[] = "Model.Item.Transformation";

// The label, if there is one: its text, its anchor, the normal of its plane and its reading direction.
inline constexpr char TextString[] = "Model.Item.TextString";
inline constexpr char TextPosition[] = "Model.Item.TextPosition";
inline constexpr char TextNormal[] = "Model.Item.TextNormal";
inline constexpr char TextDirU[] = "Model.Item.TextDirU";

} // namespace bv::keys::shapeViewer
