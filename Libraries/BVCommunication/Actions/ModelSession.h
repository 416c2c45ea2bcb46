/*
 * Fixes the texts by which the model service, the desktop client and a few single services address
 * one another, as action names and as the member names that go with them. The actions are grouped
 * by direction: requests from the client, orders to the client, requests from single services, and
 * orders to the geometry modeller. The constants hold no state and call for no order; they work
 * only because sender and receiver use the same text. Several texts recur in neighbouring headers
 * under other constants, so a change here has to be made there too, or the two sides stop
 * understanding each other.
 */
#pragma once

// What the model service exchanges with the desktop client, and the requests that only single services make of it.
// The requests of all services are in Model.h. docs/model-service.md describes both.

namespace bv::actions::modelSession {

// From the client.
inline constexpr char GetViewsForType[] = "Model.ViewsForType";
// These are char arrays, so == between two of them compares addresses. Compare through
// std::string, std::string_view or strcmp.
inline constexpr char SetVisualizationModel[] = "VisualizationModel.Set";
inline constexpr char GetModifiedState[] = "Model.State.Modified.Get";
inline constexpr char SaveProject[] = "Project.Save";
inline constexpr char ItemRenamed[] = "Model.Event.ItemRenamed";
inline constexpr char SetProperties[] = "Model.Properties.SetFromJSON";
// PreviewProperties and ClearPreview form a pair whose texts say "Temporary" where the constants
// say preview, so search for the text as well as for the constant.
inline constexpr char PreviewProperties[] = "Model.Properties.SetTemporary";
inline constexpr char ClearPreview[] = "Model.Properties.ClearTemporary";
inline constexpr char DeleteProperty[] = "Model.Properties.Delete";
inline constexpr char ActivateVersion[] = "Model.ActivateVersion";
inline constexpr char VersionSelected[] = "Model.VersionSelected";
inline constexpr char VersionDeselected[] = "Model.VersionDeselected";
inline constexpr char GetVersionGraph[] = "Model.GetVersionGraph";
// Spelled with "s", while model::GetVisualizationModelID has "z" in its text. Both spellings are
// part of the protocol, and evening them out on one side would break the match.
inline constexpr char GetVisualisationData[] = "Model.Visualisation.Data";
inline constexpr char GetTextData[] = "UI.TextEditor.RequestData";
// The client's request. UpdateVisEntity below differs only by the missing "Request" and comes from
// single services, so the two need separate handlers.
inline constexpr char RequestUpdateVisEntity[] = "Model.Entities.RequestUpdateVisEntity";
/// The range that a plot draws on its automatic axes, as FoundValues by "group/name", such as "Y axis/Min".
inline constexpr char PlotRangeShown[] = "Model.Entities.PlotRangeShown";
inline constexpr char Copy[] = "SerialiseSelectedEntities";
// Copy and Paste have no dotted prefix, unlike their neighbours, so a filter on "Model." misses
// them. sizeof(Paste) is 14 for 13 characters, because it counts the terminating null.
inline constexpr char Paste[] = "PasteEntities";

// To the client.
inline constexpr char CreateModel[] = "UI.Model.Create";
inline constexpr char ResetView[] = "UI.View.Reset";
// The counterpart of GetModifiedState, in the other direction: the client asks with
// "Model.State.Modified.Get" and is told with this one.
inline constexpr char SetModifiedState[] = "UI.View.SetModifiedState";
inline constexpr char RequestVisualizationIfNeeded[] = "UI.View.RequestVisualizationIfNeeded";
// "UI.VIEW" and "UI.View" both occur in this group. An exact comparison tells them apart, so keep
// the case of each text.
inline constexpr char RemoveShapes[] = "UI.VIEW.OBJ.Shapes.Remove";
inline constexpr char SetShapeVisibility[] = "UI.VIEW.OBJ.Shapes.SetVisibility";
inline constexpr char RecordTreeState[] = "UI.VIEW.OBJ.Tree.StateRecording";
inline constexpr char UpdateFacets[] = "UI.VIEW.OBJ.UpdateFacetsFromDataBase";
inline constexpr char UpdateVis2D3D[] = "UI.View.Node.UpdateVis2D3D";
inline constexpr char SetEntityName[] = "UI.VIEW.Entity.Name.Set";
// The same text as tree::RenameEntity, which goes with PathFrom and PathTo. SetEntityName above is
// a different action.
inline constexpr char RenameEntity[] = "UI.VIEW.Entity.Name.Rename";
inline constexpr char FillPropertyGrid[] = "UI.FillPropertyGrid";
inline constexpr char SetVersionGraph[] = "UI.SetVersionGraph";
inline constexpr char SetActiveVersion[] = "UI.SetVersionGraph.Active";
inline constexpr char AddAndActivateVersion[] = "UI.AddActivateGraph.Version";
inline constexpr char EditProjectInformation[] = "Project.EditInformation";
inline constexpr char SetUpComparison[] = "UI.ProjectCompareSetupDialog";

// From single services.
inline constexpr char UpdateGeometry[] = "Model.Entities.UpdateGeomEntity";
inline constexpr char CheckParentUpdates[] = "Model.CheckParentUpdates";
inline constexpr char GetEntitiesForMeshing[] = "Model.Entities.ForMeshing";
inline constexpr char UpdateVisEntity[] = "Model.Entities.UpdateVisEntity";
inline constexpr char SetVersionLabel[] = "Model.SetVersionLabel";
inline constexpr char GetOtherCollectionEntities[] = "Model.OtherCollection.GetEntities";
inline constexpr char GetZoneEntities[] = "Model.ZoneEntities.GetEntities";

// To the geometry modeller.
inline constexpr char ActivateCoordinateSystem[] = "UI.View.Node.ActivateCS";
inline constexpr char SetLatestParentGroup[] = "UI.VIEW.OBJ.LatestParentGroup";

} // namespace bv::actions::modelSession

namespace bv::keys::modelSession {

inline constexpr char Has3DView[] = "UI.View.3D";
inline constexpr char HasBlockPicker[] = "UI.View.BlockPicker";
// The same text as session::ProjectVersion and opening::ProjectVersion; for the latter, a missing
// member means the latest version. Version below, "Model.Version", is a different member.
inline constexpr char ProjectVersion[] = "Project.Version";
inline constexpr char ModifiedState[] = "Model.ModifiedState";

// The tree and the selection.
inline constexpr char SelectedIDs[] = "Model.Selection.EntityIDList";
inline constexpr char VisibleIDs[] = "Model.Item.ID.Visible";
inline constexpr char HiddenIDs[] = "Model.Item.ID.Hidden";
inline constexpr char IsRecording[] = "Model.Entity.State";
// PathFrom and PathTo have the texts of tree::PathFrom and tree::PathTo, which hold the full names
// before and after a renaming.
inline constexpr char PathFrom[] = "Path.From";
inline constexpr char PathTo[] = "Path.To";
inline constexpr char ObjectName[] = "ObjectName";

// Properties and views.
inline constexpr char ItemsVisible[] = "Model.Action.ItemsVisible";
inline constexpr char PropertyGroup[] = "groupName";
// The same member as resultViews::VisualisationConfig, which holds a VisualisationCfg.
inline constexpr char VisualizationConfig[] = "Visualization.Config";

// Versions.
inline constexpr char Version[] = "Model.Version";
inline constexpr char VersionLabel[] = "Model.VersionLabel";
inline constexpr char ActiveVersion[] = "UI.Graph.Active";
inline constexpr char ActiveBranch[] = "UI.Graph.Branch";

// The data lake.
inline constexpr char Zone[] = "Text";
// The text says nothing of refinement, and Zone above likewise travels as plain "Text", the text
// of ui::Text. Look for these constants by use, since a search for the wire text finds unrelated
// members.
inline constexpr char OnlyForRefinement[] = "SettingsData.ValueMax";

// Geometry.
inline constexpr char BrepID[] = "Model.Entity.BrepID";
inline constexpr char BrepVersion[] = "Model.Entity.BrepVersion";
inline constexpr char FacetsID[] = "Model.Entity.FacetsID";
inline constexpr char FacetsVersion[] = "Model.Entity.FacetsVersion";
inline constexpr char OverrideGeometry[] = "Model.Entity.OverrideGeometry";
inline constexpr char NewProperties[] = "Model.Entity.NewProperties";
inline constexpr char BrepVersionList[] = "Model.Brep.VersionList";
// InfoIDs and InfoVersions extend the text of model::EntityInfo, but are members of their own: a
// lookup of "Model.EntityInfo" finds neither.
inline constexpr char InfoIDs[] = "Model.EntityInfo.ID";
inline constexpr char InfoVersions[] = "Model.EntityInfo.Version";

// Field visualisations.
inline constexpr char DataID[] = "Model.Entities.DataID";
// Not to be confused with model::DataVersions, "Model.Data.EntityVersion", which is one of the
// parallel lists of a change. DataID, DataVersion and ColorRamp share their texts with
// resultViews.
inline constexpr char DataVersion[] = "Model.Entities.DataVersion";
inline constexpr char ColorRamp[] = "Model.Entities.ColorRamp";
/// An object of number properties of the visualisation, by name, whose values its build took from the data.
inline constexpr char FoundValues[] = "Model.Entities.FoundValues";

} // namespace bv::keys::modelSession
