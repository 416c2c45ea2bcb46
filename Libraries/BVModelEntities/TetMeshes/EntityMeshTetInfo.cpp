/*
 * Stores three lists of document ID and version pairs, each split into two parallel arrays. One
 * routine serves both directions: it fills the arrays from the list, hands them to the fields
 * object, and rebuilds the list only when reading.
 */
#include "BVModelEntities/TetMeshes/EntityMeshTetInfo.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityMeshTetInfo);

namespace {

void describeMeshPieces(StoredFields& fields, const std::string& prefix, EntityVersions& pieces)
{
    std::vector<bv::UID> ids;
    std::vector<bv::UID> versions;
    for (const auto& [id, version] : pieces) {
        ids.push_back(id);
        versions.push_back(version);
    }
    fields.required(prefix + "ID", ids).required(prefix + "Version", versions).sameLength(ids, versions);
    if (!fields.isReading())
        return;

    // Indexing the versions by the number of IDs relies on the length check above.
    pieces.clear();
    for (size_t index = 0; index < ids.size(); ++index)
        pieces.emplace_back(ids[index], versions[index]);
}

} // namespace

void EntityMeshTetInfo::describeFields(StoredFields& fields)
{
    describeMeshPieces(fields, "General", m_general);
    describeMeshPieces(fields, "Faces", m_faces);
    describeMeshPieces(fields, "Volumes", m_volumes);
}
