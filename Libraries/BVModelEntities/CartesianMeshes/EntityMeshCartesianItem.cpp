/*
 * Keeps the material of a mesh item in a property, shows the item in the viewer and describes what
 * is stored of it. The material lives only in the property, which the first call of the setter
 * creates, so the getter has to cope with its absence. The face ids and the colour go both into
 * the viewer message and into the stored fields.
 */
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianItem.h"

#include "BVCommunication/Actions/MeshViewer.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

BV_REGISTER_ENTITY(EntityMeshCartesianItem);

std::string EntityMeshCartesianItem::getMaterial() const
{
    const auto* property = getProperties().getProperty<EntityPropertiesString>("Material");
    return property ? property->getValue() : std::string();
}

void EntityMeshCartesianItem::setMaterial(const std::string& material)
{
    // Later calls only replace the value, so the group and the read-only mark from the first call
    // stay as they are.
    if (auto* property = getProperties().getProperty<EntityPropertiesString>("Material")) {
        property->setValue(material);
        return;
    }
    PropertyDefiner(getProperties(), "Solver").addString("Material", material).setReadOnly(true);
    setModified();
}

void EntityMeshCartesianItem::addVisualizationItem(bool isHidden)
{
    bv::JsonDocument message = createViewerMessage(bv::actions::meshViewer::AddCartesianMeshItem);
    message.add(bv::keys::meshViewer::IsHidden, isHidden).add(bv::keys::meshViewer::FacesList, getFaceIds());
    // The colour travels as three separate entries, one key for each channel.
    for (int channel = 0; channel < 3; ++channel)
        message.add(bv::keys::meshViewer::ItemColor[channel], getColor()[channel]);
    sendToViewer(message);
}

void EntityMeshCartesianItem::describeFields(StoredFields& fields)
{
    // The link to the mesh is not among the fields, so it has to be set again with `setMesh` after
    // loading.
    fields.required("BoundingBox", getBoundingBox());
    describeColorAndFaces(fields);
}
