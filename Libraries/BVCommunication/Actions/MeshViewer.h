#pragma once

// What mesh and annotation entities ask of the client's 3D view. The view reads their bulk data from the database,
// by keys::model::ItemID and ItemVersion in the collection keys::session::CollectionName.

namespace bv::actions::meshViewer {

inline constexpr char AddTetMesh[] = "UI.VIEW.OBJ.AddMeshNodeFromFacetDatabase";
inline constexpr char ShowTetEdges[] = "UI.VIEW.OBJ.TetMeshNodeShowTetEdges";
inline constexpr char AddTetMeshItem[] = "UI.VIEW.OBJ.AddMeshItemFromFacetDatabase";
inline constexpr char UpdateMeshColor[] = "UI.VIEW.OBJ.UpdateMeshColor";
inline constexpr char AddCartesianMesh[] = "UI.VIEW.OBJ.AddCartesianMeshNode";
inline constexpr char ShowMeshLines[] = "UI.VIEW.OBJ.CartesianMeshNodeShowLines";
inline constexpr char AddCartesianMeshItem[] = "UI.VIEW.OBJ.AddCartesianMeshItem";
inline constexpr char AddAnnotation[] = "UI.VIEW.OBJ.AddAnnotatioNodeFromDatabase";

} // namespace bv::actions::meshViewer

namespace bv::keys::meshViewer {

inline constexpr char UID[] = "UI.UID";
inline constexpr char ItemVersion[] = "Model.Item.Version";
inline constexpr char IsHidden[] = "Model.Item.IsHidden";
inline constexpr char SurfaceColor[] = "Model.Item.Surface.Color";

/// One key for each channel, whose values are fractions from 0 to 1.
inline constexpr const char* EdgeColor[] = {"Model.Edge.Color.R", "Model.Edge.Color.G", "Model.Edge.Color.B"};
inline constexpr const char* MeshLineColor[] = {"Model.MeshLine.Color.R", "Model.MeshLine.Color.G",
                                                "Model.MeshLine.Color.B"};
inline constexpr const char* ItemColor[] = {"Mesh.Item.Color.R", "Mesh.Item.Color.G", "Mesh.Item.Color.B"};

inline constexpr char DisplayTetEdges[] = "Model.Tet.DisplayEdges";
inline constexpr char TetEdgesID[] = "Model.TetEdges.ID";
inline constexpr char TetEdgesVersion[] = "Model.TetEdges.Version";

/// One key for each axis.
inline constexpr const char* MeshLines[] = {"Mesh.Cartesian.X", "Mesh.Cartesian.Y", "Mesh.Cartesian.Z"};
inline constexpr char ShowMeshLines[] = "Mesh.ShowMeshLines";
inline constexpr char NodesID[] = "Mesh.Node.ID";
inline constexpr char NodesVersion[] = "Mesh.Node.Version";
inline constexpr char FacesList[] = "Model.Item.FacesList";

} // namespace bv::keys::meshViewer
