/*
 * Stores and frees the shared nodes and faces of a tetrahedral mesh, and tells the viewer how to
 * show it. Nodes and faces are separate entities that the data refers to by ID and version. The
 * viewer gets one message that adds the mesh, and later a short one whenever the switch for the
 * edges changes.
 */
#include "BVModelEntities/TetMeshes/EntityMeshTetData.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/MeshViewer.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/Session.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"

BV_REGISTER_ENTITY(EntityMeshTetData);
BV_REGISTER_ENTITY(EntityMeshTetFaceData);
BV_REGISTER_ENTITY(EntityMeshTetNodes);

void EntityMeshTetFaceData::addMeshFaceStorageIds(EntityMeshTetInfo* info) const
{
    // Passes on only IDs and versions, so the info refers to the stored faces without owning them.
    for (const auto& [id, version] : getStoredFaces())
        info->addFacesData(id, version);
}

void EntityMeshTetData::releaseMeshData()
{
    m_faces.release(*this);
    m_nodes.release(*this);
}

bool EntityMeshTetData::updateFromProperties()
{
    // The flags are read here and for the edges below, so both tests must come before the reset at
    // the end.
    if (getProperties().anyPropertyNeedsUpdate())
        setModified();

    const auto* showEdges = getProperties().getProperty<EntityPropertiesBoolean>(showVolumeMeshProperty);
    // Edits of other properties mark the data as modified but send nothing to the viewer.
    if (showEdges && showEdges->needsUpdate()) {
        bv::JsonDocument message;
        message.add(bv::keys::Action, bv::actions::meshViewer::ShowTetEdges)
            .add(bv::keys::meshViewer::UID, getEntityID())
            .add(bv::keys::meshViewer::DisplayTetEdges, showEdges->getValue());
        sendToViewer(message);
    }
    // Without this, the next call would mark the data again and repeat the message.
    getProperties().forceResetUpdateForAllProperties();
    return false;
}

void EntityMeshTetData::addVisualizationNodes()
{
    // The mesh's own item is sent before the container goes on with its visualization.
    addVisualizationItem();
    EntityContainer::addVisualizationNodes();
}

void EntityMeshTetData::addVisualizationItem()
{
    const auto* showEdges = getProperties().getProperty<EntityPropertiesBoolean>(showVolumeMeshProperty);

    bv::JsonDocument message = createViewerMessage(bv::actions::meshViewer::AddTetMesh);
    for (const char* channel : bv::keys::meshViewer::EdgeColor)
        message.add(channel, 1.0);
    // These fields name the stored mesh by collection, ID and current version instead of carrying
    // its coordinates. An absent edge property counts as edges switched off.
    message.add(bv::keys::session::CollectionName, DataBase::instance().getCollectionName())
        .add(bv::keys::model::ItemID, getEntityID())
        .add(bv::keys::meshViewer::ItemVersion, getCurrentEntityVersion(getEntityID()))
        .add(bv::keys::meshViewer::DisplayTetEdges, showEdges && showEdges->getValue());
    sendToViewer(message);
}

void EntityMeshTetData::describeFields(StoredFields& fields)
{
    // The texts are the keys in the stored document, so renaming one would lose the link in
    // projects already saved.
    fields.reference("MeshNodesID", "MeshNodesVersion", m_nodes)
        .reference("MeshFacesID", "MeshFacesVersion", m_faces)
        .optional("GmshDataStorageID", m_gmshDataID);
}
