/*
 * Keeps separate lists of document ID and version pairs for general data, faces and volumes. The
 * add methods only append, so the order of the calls is kept and duplicates stay. The getters give
 * read-only access, and describeFields carries the lists to and from storage.
 */
#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

/// Lists the documents of a mesh's pieces. Adding to the lists does not mark the entity modified.
class BV_MODEL_ENTITIES_EXPORT EntityMeshTetInfo : public DataEntity {
public:
    BV_ENTITY_CLASS(EntityMeshTetInfo);
    using DataEntity::DataEntity;

    void addGeneralData(bv::UID id, bv::UID version) { m_general.emplace_back(id, version); }
    void addFacesData(bv::UID id, bv::UID version) { m_faces.emplace_back(id, version); }
    void addVolumeData(bv::UID id, bv::UID version) { m_volumes.emplace_back(id, version); }

    const EntityVersions& getGeneralData() const { return m_general; }
    const EntityVersions& getFacesData() const { return m_faces; }
    const EntityVersions& getVolumeData() const { return m_volumes; }

protected:
    void describeFields(StoredFields& fields) override;

private:
    EntityVersions m_general;
    EntityVersions m_faces;
    EntityVersions m_volumes;
};
