/*
 * Edits and summarizes one shape's tetrahedral mesh and tells the viewer about it. Tetrahedra and
 * edges live in data entities of their own, so the editing methods forward there and then mark
 * this item modified as well. The counts and the bounding box do not follow such edits:
 * updateStatistics has to run afterwards, and it needs the mesh to be set if the item has faces.
 */
#include "BVModelEntities/TetMeshes/EntityMeshTetItem.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/MeshViewer.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/Session.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/EntityPropertiesColor.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"

#include <cstdlib>
#include <limits>

BV_REGISTER_ENTITY(EntityMeshTetItem);

EntityMeshTetFace* EntityMeshTetItem::getFace(size_t index)
{
    if (!m_mesh)
        throw bv::NullPointerException("The mesh item \"" + getName() + "\" has no mesh");
    const int signedNumber = getFaceId(index);
    // A damaged document may hold the smallest int, whose magnitude is no int and so the number of no face.
    if (signedNumber == std::numeric_limits<int>::min())
        return nullptr;
    // Entries 7 and -7 both lead to face 7.
    return m_mesh->getFace(std::abs(signedNumber));
}

void EntityMeshTetItem::setNumberTets(size_t count)
{
    // The item's own count of tetrahedra stays as it was until updateStatistics runs.
    loadTets().setNumberTets(count);
    setModified();
}

void EntityMeshTetItem::setNumberOfTetNodes(size_t tet, int count)
{
    loadTets().setNumberOfTetNodes(tet, count);
    // Skips the call when an earlier edit has already set the flag, as this runs once per
    // tetrahedron.
    if (!getModified())
        setModified();
}

void EntityMeshTetItem::setTetNode(size_t tet, int index, bv::UID node)
{
    loadTets().setTetNode(tet, index, node);
    if (!getModified())
        setModified();
}

void EntityMeshTetItem::setNumberTetEdges(size_t count)
{
    loadTetEdges().setNumberEdges(count);
    setModified();
}

void EntityMeshTetItem::setTetEdgeNodes(size_t edge, const bv::UID nodes[2])
{
    loadTetEdges().setEdgeNodes(edge, nodes);
    if (!getModified())
        setModified();
}

void EntityMeshTetItem::updateStatistics()
{
    // Starting from an empty box keeps the extents of earlier faces out of the result.
    getBoundingBox().reset();
    m_numberTriangles = 0;
    for (size_t index = 0; index < getNumberFaces(); ++index) {
        const EntityMeshTetFace* face = getFace(index);
        if (!face)
            throw bv::ObjectNotFoundException("The mesh has no face " + std::to_string(getFaceId(index)));
        getBoundingBox().extend(face->getBoundingBox());
        m_numberTriangles += face->getNumberTriangles();
    }
    // This may read or create the tetrahedra, while the edges are not fetched just to be counted.
    m_numberTets = loadTets().getNumberTets();
    m_numberTetEdges = m_edges.isLoaded() ? m_edges.getLoaded()->getNumberEdges() : 0;
    setModified();
}

bool EntityMeshTetItem::updateFromProperties()
{
    // The item is marked even when the colour is unchanged and no message goes out.
    setModified();
    auto* color = getProperties().getProperty<EntityPropertiesColor>(colorProperty);
    if (!color || !color->needsUpdate())
        return false;

    setColor(color->getColorR(), color->getColorG(), color->getColorB());
    bv::JsonDocument message;
    message.add(bv::keys::Action, bv::actions::meshViewer::UpdateMeshColor)
        .add(bv::keys::model::EntityID, getEntityID())
        .add(bv::keys::meshViewer::SurfaceColor, getColor());
    sendToViewer(message);

    // The colour's own flag is cleared before the property set checks again; in the other order
    // the colour would still be pending during that check.
    color->resetNeedsUpdate();
    getProperties().checkWhetherUpdateNecessary();
    return false;
}

void EntityMeshTetItem::addVisualizationItem(bool isHidden)
{
    // Read once, so that the message and the list passed along with it name the same version of
    // this item.
    const bv::UID version = getCurrentEntityVersion(getEntityID());
    bv::JsonDocument message = createViewerMessage(bv::actions::meshViewer::AddTetMeshItem);
    // Without edges the viewer gets a zero edge ID and an invalid version; the version is looked
    // up only for a reference that is set.
    message.add(bv::keys::meshViewer::IsHidden, isHidden)
        .add(bv::keys::session::CollectionName, DataBase::instance().getCollectionName())
        .add(bv::keys::model::ItemID, getEntityID())
        .add(bv::keys::meshViewer::ItemVersion, version)
        .add(bv::keys::meshViewer::TetEdgesID, m_edges.getID())
        .add(bv::keys::meshViewer::TetEdgesVersion, m_edges.isSet() ? m_edges.getVersion(*this) : bv::invalidUID);
    sendToViewer(message, {{getEntityID(), version}});
}

void EntityMeshTetItem::describeFields(StoredFields& fields)
{
    fields.optionalReference("MeshDataTetsID", "MeshDataTetsVersion", m_tets)
        .optionalReference("MeshDataTetEdgesID", "MeshDataTetEdgesVersion", m_edges)
        .required("BoundingBox", getBoundingBox())
        .optional("NumberTriangles", m_numberTriangles)
        .optional("NumberTets", m_numberTets)
        .optional("NumberTetEdges", m_numberTetEdges);
    describeColorAndFaces(fields);
}
