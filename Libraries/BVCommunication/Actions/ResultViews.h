#pragma once

// How result entities reach the client's plots and its 3D view.

namespace bv::actions::resultViews {

/// Opens or refreshes a plot. It also names that kind of view in a VisualisationCfg.
inline constexpr char SetupPlot[] = "View1D.Setup";
/// Changes one curve of an open plot.
inline constexpr char UpdateCurves[] = "View1D.UpdateCurves";
/// Adds a field visualisation to the project tree and the 3D view.
inline constexpr char AddVis2D3D[] = "UI.View.Node.AddVis2D3D";

} // namespace bv::actions::resultViews

namespace bv::keys::resultViews {

inline constexpr char PlotName[] = "Name";
/// A Plot1DCurveCfg.
inline constexpr char CurveConfigs[] = "View1D.CurveConfigs";
/// A VisualisationCfg.
inline constexpr char VisualisationConfig[] = "Visualization.Config";

// The prepared scene of a field visualisation, the result that it shows, and the mesh on which that lies.
inline constexpr char DataID[] = "Model.Entities.DataID";
inline constexpr char DataVersion[] = "Model.Entities.DataVersion";
inline constexpr char SourceID[] = "Model.Entities.SourceID";
inline constexpr char SourceVersion[] = "Model.Entities.SourceVersion";
inline constexpr char MeshID[] = "Model.Entities.MeshID";
inline constexpr char MeshVersion[] = "Model.Entities.MeshVersion";
inline constexpr char ColorRamp[] = "Model.Entities.ColorRamp";

} // namespace bv::keys::resultViews
