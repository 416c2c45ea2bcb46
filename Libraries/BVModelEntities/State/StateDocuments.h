#pragma once

#include "BVDataStorage/Mongo/Collection.h"
#include "BVModelEntities/Export.h"

/// The documents that hold a project's versions, beside its entities: one "ModelState" for each version, which a large
/// table continues in "ModelStateExtension" documents, and the "Model" document, which names the active version.
namespace stateDocuments {

inline constexpr char ModelType[] = "Model";
inline constexpr char StateType[] = "ModelState";
inline constexpr char ExtensionType[] = "ModelStateExtension";
/// Only in projects of schema 1: the states after the active one.
inline constexpr char InactiveStateType[] = "ModelStateInactive";
inline constexpr char InactiveExtensionType[] = "ModelStateExtensionInactive";

inline constexpr char SchemaType[] = "SchemaType";
/// A number in the "Model" document, and the version's name in the others.
inline constexpr char Version[] = "Version";

inline constexpr char ModelSchemaVersion[] = "SchemaVersion_Model";
inline constexpr int64_t CurrentModelSchema = 2;
inline constexpr char ActiveBranch[] = "ActiveBranch";
inline constexpr char ActiveVersion[] = "ActiveVersion";

inline constexpr char StateSchemaVersion[] = "SchemaVersion_ModelState";
inline constexpr char ParentVersion[] = "ParentVersion";
inline constexpr char Description[] = "Description";
inline constexpr char Label[] = "Label";
inline constexpr char Extension[] = "Extension";
inline constexpr char BaseState[] = "BaseState";
inline constexpr char StorageType[] = "Type";
inline constexpr char Absolute[] = "absolute";
inline constexpr char Relative[] = "relative";

/// The parallel arrays of the records of one type, and the array of the removed ones.
struct RecordKeys {
    const char* ids;
    const char* parents;
    const char* versions;
    const char* removedIDs;
};

/// By ModelStateEntity::tEntityType.
inline constexpr RecordKeys Records[] = {{"topoAddEdit_Id", "topoAddEdit_Parent", "topoAddEdit_Version", "topoDel_Id"},
                                         {"dataAddEdit_Id", "dataAddEdit_Parent", "dataAddEdit_Version", "dataDel_Id"}};

/// A filter for the documents of any of the types.
BV_MODEL_ENTITIES_EXPORT bv::bson::Document ofTypes(std::initializer_list<std::string_view> types);

/// The match that was stored last.
BV_MODEL_ENTITIES_EXPORT std::optional<bv::bson::Document> findLatest(const bv::mongo::Collection& project,
                                                                      bv::bson::View filter);

/// A project holds one for each stored version of its model entity. The latest counts.
BV_MODEL_ENTITIES_EXPORT std::optional<bv::bson::Document> findModelDocument(const bv::mongo::Collection& project);

} // namespace stateDocuments
