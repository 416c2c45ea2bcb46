/*
 * Holds a vector field on a Cartesian mesh as references to four other entities: the mesh and one
 * compressed vector each for x, y and z. The references must be set first, through setMeshData and
 * either SetVectorData or SetVectorDataUIDs, because storing and LoadAllData throw while one is
 * unset. Components are loaded on demand and can be dropped again; the mesh is read anew for each
 * GetMeshData.
 */
#include "BVModelEntities/Results/EntityResult3DData.h"

#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Storage/DataBase.h"

#include <algorithm>
#include <stdexcept>

BV_REGISTER_ENTITY(EntityResult3DData);

void EntityResult3DData::SetVectorDataUIDs(bv::UID xID, bv::UID xVersion, bv::UID yID, bv::UID yVersion, bv::UID zID,
                                           bv::UID zVersion)
{
    // Only references are set here; the vectors must already be stored under these IDs and
    // versions.
    m_components[0].refer(xID, xVersion);
    m_components[1].refer(yID, yVersion);
    m_components[2].refer(zID, zVersion);
    setModified();
}

void EntityResult3DData::SetVectorData(std::unique_ptr<EntityCompressedVector> x,
                                       std::unique_ptr<EntityCompressedVector> y,
                                       std::unique_ptr<EntityCompressedVector> z)
{
    m_components[0].adopt(*this, std::move(x));
    m_components[1].adopt(*this, std::move(y));
    m_components[2].adopt(*this, std::move(z));
    // Storing gives each component the ID and version that storeToDataBase asks for.
    for (DataEntityLink& component : m_components)
        component.store(*this);
}

void EntityResult3DData::setMeshData(bv::UID id, bv::UID version)
{
    changeField(m_meshID, id);
    changeField(m_meshVersion, version);
}

void EntityResult3DData::LoadAllData()
{
    // Asks for the mesh reference too, as its document is prefetched with the other three.
    if (!hasAllReferences())
        throw std::invalid_argument("A component bv::UID is not set.");
    DataBase::instance().prefetchDocumentsFromStorage(getReferences());
    for (auto& component : m_components)
        component.load(*this);
}

std::unique_ptr<EntityMeshCartesianData> EntityResult3DData::GetMeshData() const
{
    if (m_meshID == bv::invalidUID || m_meshVersion == bv::invalidUID)
        throw std::invalid_argument("Meshdata bv::UID or Version ID not existing.");
    // The mesh goes to the caller, who owns it; none is kept here.
    auto mesh = entityCast<EntityMeshCartesianData>(
        DataBase::instance().getEntityFromEntityIDandVersion(m_meshID, m_meshVersion));
    if (!mesh)
        throw std::invalid_argument("Requested Meshdata does not exist.");
    // The read above knows nothing of this entity's model state, so the mesh gets it here.
    mesh->setModelState(getModelState());
    return mesh;
}

void EntityResult3DData::clearData()
{
    for (size_t axis = 0; axis < std::size(m_components); ++axis)
        clearComponent(axis);
}

void EntityResult3DData::storeToDataBase()
{
    if (!hasAllReferences())
        throw std::invalid_argument("Not all component UIDs are set.");
    DataEntity::storeToDataBase();
}

void EntityResult3DData::describeFields(StoredFields& fields)
{
    fields.reference("_xComponentDataID", "_xComponentDataVersion", m_components[0]);
    fields.reference("_yComponentDataID", "_yComponentDataVersion", m_components[1]);
    fields.reference("_zComponentDataID", "_zComponentDataVersion", m_components[2]);
    fields.required("meshID", m_meshID).required("meshVersion", m_meshVersion);
    describeResultType(fields);
}

EntityVersions EntityResult3DData::getReferences() const
{
    // Mesh first, then x, y and z: four pairs, set or not, so that hasAllReferences can find an
    // unset one.
    EntityVersions references{{m_meshID, m_meshVersion}};
    for (const DataEntityLink& component : m_components)
        references.emplace_back(component.getID(), component.getVersion(*this));
    return references;
}

bool EntityResult3DData::hasAllReferences() const
{
    return std::ranges::none_of(getReferences(), [](const auto& reference) {
        return reference.first == bv::invalidUID || reference.second == bv::invalidUID;
    });
}

std::vector<double> EntityResult3DData::getComponent(size_t axis)
{
    // The axis must be 0, 1 or 2 and is not checked; 1 puts a "y" into the message.
    if (!m_components[axis].isSet()) {
        throw std::invalid_argument(std::string("Compressed vector ") + "xyz"[axis] +
                                    "Component bv::UID not existing.");
    }
    std::vector<double> values;
    m_components[axis].load(*this).getValues(values);
    return values;
}

std::vector<double> EntityResult3DData::takeComponent(size_t axis)
{
    // Copies the values out before release gives up the loaded component, which getComponent alone
    // leaves in memory.
    std::vector<double> values = getComponent(axis);
    m_components[axis].release(*this);
    return values;
}

void EntityResult3DData::clearComponent(size_t axis)
{
    // A component that is not loaded is left alone, so clearing never causes a read.
    if (EntityCompressedVector* component = m_components[axis].getLoaded())
        component->clearData();
}
