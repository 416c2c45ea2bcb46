#pragma once

namespace DataStorageAPI {

/// Holds every project's collection, its GridFS bucket and its result partitions.
inline constexpr char c_projectsDatabase[] = "Projects";
/// Its default bucket takes the large documents of projects whose users have no right to a bucket of their own.
inline constexpr char c_largeDataDatabase[] = "ProjectsLargeData";

/// Members of stored entity documents.
inline constexpr char c_entityIdKey[] = "EntityID";
inline constexpr char c_versionKey[] = "Version";
inline constexpr char c_insertTypeKey[] = "InsertType";
inline constexpr char c_fileIdKey[] = "FileId";

} // namespace DataStorageAPI
