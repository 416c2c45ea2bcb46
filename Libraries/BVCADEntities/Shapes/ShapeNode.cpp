/*
 * Turns a shape's display settings into entries of a viewer message. The node lets its appearance
 * add colour, material and texture first, then adds its own flags and the ID and version of the
 * facets, so the message refers to the facets and does not contain them.
 */
#include "BVCADEntities/Shapes/ShapeNode.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCommunication/Actions/MeshViewer.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Actions/ShapeViewer.h"
#include "BVModelEntities/Storage/DataBase.h"

namespace bv {

void ShapeAppearance::addToMessage(JsonDocument& message) const
{
    // One colour serves surface and edges. The reflective flag is derived from the texture's name
    // here, so it has no field that could disagree.
    message.add(keys::meshViewer::SurfaceColor, color)
        .add(keys::shapeViewer::EdgeColor, color)
        .add(keys::shapeViewer::MaterialType, materialType)
        .add(keys::shapeViewer::TextureType, texture)
        .add(keys::shapeViewer::TextureReflective, EntityGeometry::isTextureReflective(texture));
}

void ShapeNode::addToMessage(JsonDocument& message, const EntityBase& entity) const
{
    appearance.addToMessage(message);
    message.add(keys::shapeViewer::BackFaceCulling, backFaceCulling)
        .add(keys::shapeViewer::OffsetFactor, offsetFactor)
        .add(keys::meshViewer::IsHidden, isHidden)
        .add(keys::session::CollectionName, DataBase::instance().getCollectionName())
        .add(keys::model::ItemID, facetsID)
        .add(keys::meshViewer::ItemVersion, facetsVersion)
        .add(keys::shapeViewer::ManageParentVisibility, entity.getManageParentVisibility())
        .add(keys::shapeViewer::ManageChildVisibility, entity.getManageChildVisibility())
        .add(keys::shapeViewer::ShowWhenSelected, showWhenSelected);
}

} // namespace bv
