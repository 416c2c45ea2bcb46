/*
 * Covers the parts of a meshed body that its derived classes share: icons, the face list, the box
 * query and the storing of colour and faces.
 */
#include "BVModelEntities/Meshes/MeshItem.h"

#include "BVModelEntities/Entity/StoredFields.h"

MeshItem::MeshItem(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcons("Default/MeshItemVisible", "Default/MeshItemHidden");
}

void MeshItem::setNumberFaces(size_t count)
{
    // Added entries are 0, which getFaceOrientation reports as false until setFace fills them.
    m_faces.resize(count);
    setModified();
}

bool MeshItem::getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax)
{
    return m_boundingBox.getBounds(xmin, xmax, ymin, ymax, zmin, zmax);
}

void MeshItem::describeColorAndFaces(StoredFields& fields)
{
    fields.required("ColorR", m_color[0]).required("ColorG", m_color[1]).required("ColorB", m_color[2]);
    fields.optional("Faces", m_faces);
}
