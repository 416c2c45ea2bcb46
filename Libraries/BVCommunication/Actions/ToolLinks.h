#pragma once

#include <string>

// Between the link services and the client's connectors for the outside tools. Both sides speak the same actions, each
// under the prefix of its tool: toolLinks::action(toolLinks::Cst, toolLinks::Commit) is "StudioSuite.Commit".

namespace bv::actions::toolLinks {

inline constexpr char Cst[] = "StudioSuite.";
inline constexpr char Spice[] = "LTSpice.";

inline std::string action(const char* prefix, const char* name)
{
    return std::string(prefix) + name;
}

// From the service's buttons to the connector, with "Service.URL": where the connector sends its requests.
inline constexpr char Import[] = "Import";
inline constexpr char Commit[] = "Commit";
/// With "Model.Version" after "Service.URL".
inline constexpr char Get[] = "Get";
/// With "Model.Version" before "Service.URL".
inline constexpr char Information[] = "Information";
inline constexpr char SetCstFile[] = "SetCSTFile";
inline constexpr char SetSpiceFile[] = "SetLTSpiceFile";

// The service's answers to the connector's requests.
/// Reserved IDList and VersionList; the CST link adds the "Model.Entity.ID" and "Model.Entity.Version" of the data
/// that holds its record of what was uploaded.
inline constexpr char Upload[] = "Upload";
/// IDList, VersionList and "Model.Version" of the files that make up the current version.
inline constexpr char Download[] = "Download";
/// "Model.Version" of the version that a commit made.
inline constexpr char Copy[] = "Copy";

// The connector's requests.
/// "Count", "File.Name", "Host.Name".
inline constexpr char UploadNeeded[] = "UploadNeeded";
inline constexpr char DownloadNeeded[] = "DownloadNeeded";
/// "Msg", "File.Name", "Model.Entity.ID", "Model.Entity.Version", "Model.Entities.DataID", "Model.Entities.DataVersion"
/// and "Model.Entities.Delete".
inline constexpr char FilesUploaded[] = "FilesUploaded";
/// "Host.Name"; answered with the local file name, or an empty text.
inline constexpr char GetLocalFileName[] = "GetLocalFileName";
/// "Host.Name", "File.Name".
inline constexpr char SetLocalFileName[] = "SetLocalFileName";
/// Answered with the project file's name without folders.
inline constexpr char GetSimpleFileName[] = "GetSimpleFileName";

// What the CST connector exports from the tool, each with "File.Content".
inline constexpr char UnitsInformation[] = "UnitsInformation";
inline constexpr char MaterialsInformation[] = "MaterialsInformation";
inline constexpr char ParametersInformation[] = "ParametersInformation";
inline constexpr char HistoryInformation[] = "HistoryInformation";
inline constexpr char ShapesInformation[] = "ShapesInformation";
/// Parallel lists "File.Name", "File.Content" and "File.Hash".
inline constexpr char ShapesTriangles[] = "ShapesTriangles";
/// "File.Content" and "File.Hash".
inline constexpr char HarnessData[] = "HarnessData";
/// "Append", and in "File.Content" the GridFS object of the results with its length.
inline constexpr char Result1D[] = "Result1D";

} // namespace bv::actions::toolLinks

namespace bv::keys::toolLinks {

inline constexpr char Count[] = "Count";
inline constexpr char FileName[] = "File.Name";
inline constexpr char HostName[] = "Host.Name";
inline constexpr char FileContent[] = "File.Content";
inline constexpr char FileHash[] = "File.Hash";
inline constexpr char ContentLength[] = "File.Content.DataLength.Uncompressed";
inline constexpr char Append[] = "Append";
inline constexpr char DataIDs[] = "Model.Entities.DataID";
inline constexpr char DataVersions[] = "Model.Entities.DataVersion";
inline constexpr char Deletions[] = "Model.Entities.Delete";

} // namespace bv::keys::toolLinks
