#pragma once

// Requests to the model service, which ModelServiceAPI builds, and the events that it sends to services.

namespace bv::actions::model {

// Changes. A reply that begins with "ERROR: ", or a failed ReturnMessage, refuses one.
inline constexpr char AddEntities[] = "Model.Entities.Add";
inline constexpr char AddGeometryOperation[] = "Model.Geometryoperation.Add";
inline constexpr char AddProperties[] = "Model.Entities.AddProperty";
inline constexpr char DeleteEntities[] = "Model.Entities.Delete";
inline constexpr char UpdateTopology[] = "Model.Entities.Topology.Update";
inline constexpr char OperationCompleted[] = "Model.OperationCompleted";
inline constexpr char StoreAllEntities[] = "Model.StoreAllEntitiesToDataBase";
inline constexpr char UpdatePropertyGrid[] = "Model.UpdatePropertyGrid";
inline constexpr char QueueMessages[] = "Model.QueueMessages";
inline constexpr char ImportTableFile[] = "Model.Table.RequestImportFromFile";

// Answered with IDList, VersionList, NameList and TypeList.
inline constexpr char GetInformationFromName[] = "Model.Entities.GetInformationFromName";
inline constexpr char GetInformationFromID[] = "Model.Entities.GetInformationFromID";
inline constexpr char GetChildInformationFromName[] = "Model.Entities.Childs.GetInformationFromName";
inline constexpr char GetChildInformationFromID[] = "Model.Entities.Childs.GetInformationFromID";
inline constexpr char GetSelectedEntities[] = "Model.SelectedEntities.GetEntities";

// Answered with IDList and PropertiesList.
inline constexpr char GetPropertiesFromName[] = "Model.Entities.GetPropertiesFromName";
inline constexpr char GetPropertiesFromID[] = "Model.Entities.GetProperties";

// Answered with ResultList.
inline constexpr char GetFolderItems[] = "Model.FolderItems.GetList";
inline constexpr char GetFolderIDsOfType[] = "Model.FolderIDs.GetListOfType";

/// Answered with ResultUID.
inline constexpr char GetVisualizationModelID[] = "Model.Visualization.GetModelID";
/// Answered with ResultBoolean.
inline constexpr char IsSubshapeOfGeometryOperation[] = "Model.Entities.Childs.IsSubshapeOfGeometryOperation";
/// Answered with the version as bare text.
inline constexpr char GetCurrentVersion[] = "Model.Version.GetCurrent";
/// Answered with a ReturnMessage whose text is a GraphicsItemMap.
inline constexpr char GetGraphicsItemMap[] = "Model.GetGraphicsItemMap";
/// Answered with a ReturnMessage that is True once the project is open.
inline constexpr char CheckProjectOpen[] = "Check.ProjectOpen";

/// To services, with EntityInfo.
inline constexpr char SelectionChanged[] = "Model.Event.SelectionChanged";
/// To services, with EntityInfo and IDList.
inline constexpr char PropertyChanged[] = "Model.Event.PropertyChanged";

} // namespace bv::actions::model

namespace bv::keys::model {

// Two sets of parallel lists: topology entities, and the data entities that belong to them.
inline constexpr char TopologyIDs[] = "Model.Topo.EntityID";
inline constexpr char TopologyVersions[] = "Model.Topo.EntityVersion";
inline constexpr char TopologyForceShow[] = "Model.Topo.EntityForceShow";
inline constexpr char DataIDs[] = "Model.Data.EntityID";
inline constexpr char DataVersions[] = "Model.Data.EntityVersion";
inline constexpr char DataParents[] = "Model.Data.EntityParent";

// How a change is made.
inline constexpr char ItemDescription[] = "Model.Item.Description";
inline constexpr char OperationDescription[] = "Model.Description";
inline constexpr char AskForBranchCreation[] = "Model.Item.AskForBranchCreation";
inline constexpr char ConsiderVisualization[] = "Model.ConsiderVisualization";
inline constexpr char SaveModel[] = "Model.SaveModel";
inline constexpr char UpdateSelfDependencies[] = "Model.UpdateSelfDependencies";
inline constexpr char QueueMessagesFlag[] = "Queue.Messages.Flag";

// What a request is about.
inline constexpr char EntityID[] = "Model.Entity.ID";
inline constexpr char EntityVersion[] = "Model.Entity.Version";
inline constexpr char EntityName[] = "Model.Entities.Name";
inline constexpr char EntityChildren[] = "Model.Entity.Children";
inline constexpr char ItemID[] = "Model.Item.ID";
inline constexpr char ItemName[] = "Model.Item.Name";
inline constexpr char Name[] = "Name";
inline constexpr char EditorUID[] = "UID";
inline constexpr char Folder[] = "Folder";
inline constexpr char Type[] = "Type";
inline constexpr char SelectedType[] = "SettingsData.Type";
inline constexpr char Filter[] = "Filter";
inline constexpr char Recursive[] = "Recursive";
/// A PropertyGridCfg.
inline constexpr char Config[] = "Config";

// Parallel lists with an entry for each entity.
inline constexpr char IDList[] = "Model.Entities.IDList";
inline constexpr char VersionList[] = "Model.Entities.VersionList";
inline constexpr char NameList[] = "Model.Entities.NameList";
inline constexpr char TypeList[] = "Model.Entities.TypeList";
inline constexpr char PropertiesList[] = "Model.Properties.List";

/// An array of EntityInformation.
inline constexpr char EntityInfo[] = "Model.EntityInfo";

inline constexpr char ResultList[] = "BaseTypes.List";
inline constexpr char ResultUID[] = "BaseTypes.UID";
inline constexpr char ResultBoolean[] = "BaseTypes.Boolean";

} // namespace bv::keys::model
