#include "BVCADEntities/Shapes/EntityGeometry.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/GeometryOperations.h"
#include "BVCADEntities/Shapes/ShapeNode.h"
#include "BVCommunication/Actions/ShapeViewer.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"

#include <Standard_Failure.hxx>

BV_REGISTER_ENTITY(EntityGeometry);

EntityGeometry::EntityGeometry(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityContainer(id, parent, observer, modelState)
{
    resetBrep();
    resetFacets();
    setDefaultIcons("Default/ModelVisible", "Default/ModelHidden");
}

EntityBrep* EntityGeometry::getBrepEntity()
{
    return m_brep.tryLoad(*this);
}

EntityFacetData* EntityGeometry::getFacets()
{
    return m_facets.tryLoad(*this);
}

TopoDS_Shape& EntityGeometry::getBrep()
{
    return m_brep.load(*this).getBrep();
}

void EntityGeometry::setBrep(const TopoDS_Shape& shape)
{
    m_brep.loadOrCreate(*this).setBrep(shape);
    setModified();
}

void EntityGeometry::setBrepEntity(std::unique_ptr<EntityBrep> brep)
{
    if (brep)
        m_brep.adopt(*this, std::move(brep));
    else
        m_brep.detach();
}

void EntityGeometry::setFacetEntity(std::unique_ptr<EntityFacetData> facets)
{
    if (facets)
        m_facets.adopt(*this, std::move(facets));
    else
        m_facets.detach();
}

std::unique_ptr<EntityBrep> EntityGeometry::detachBrep()
{
    return m_brep.detach();
}

void EntityGeometry::resetBrep()
{
    m_brep.clear();
    setBrepEntity(std::make_unique<EntityBrep>());
}

void EntityGeometry::resetFacets()
{
    m_facets.clear();
    setFacetEntity(std::make_unique<EntityFacetData>());
}

void EntityGeometry::replaceStorageID(DataEntityLink& link, bv::UID id)
{
    if (id != link.getID())
        link.refer(id, bv::invalidUID);
    setModified();
}

void EntityGeometry::addPrefetchingRequirementsForBrep(bv::UIDList& entityIDs) const
{
    if (getBrepPrefetchID() != bv::invalidUID)
        entityIDs.push_back(getBrepPrefetchID());
}

void EntityGeometry::addPrefetchingRequirementsForFacets(bv::UIDList& entityIDs) const
{
    if (getFacetsPrefetchID() != bv::invalidUID)
        entityIDs.push_back(getFacetsPrefetchID());
}

void EntityGeometry::facetEntity(bool)
{
    constexpr double relativeDeflection = 8e-4;

    EntityBrep& brep = m_brep.load(*this);
    EntityFacetData& facets = m_facets.loadOrCreate(*this);
    facets.resetErrors();
    facets.getNodeVector().clear();
    facets.getTriangleList().clear();
    facets.getEdgeList().clear();
    facets.getFaceNameMap().clear();
    facets.setModified();

    if (const BoundingBox box = bv::GeometryOperations::getBoundingBox({this}); !box.getEmpty()) {
        bv::GeometryOperations::facetEntity(brep.getBrep(), &brep, relativeDeflection * box.getDiagonal(),
                                            facets.getNodeVector(), facets.getTriangleList(), facets.getEdgeList(),
                                            facets.getFaceNameMap(), facets.getErrorString());
    }
    if (getModelState()) {
        storeToDataBase();
        releaseFacets();
    }
    setModified();
}

bool EntityGeometry::getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax)
{
    try {
        EntityBrep* brep = getBrepEntity();
        return brep && brep->getEntityBox(xmin, xmax, ymin, ymax, zmin, zmax);
    } catch (const Standard_Failure&) {
        return false;
    }
}

void EntityGeometry::setName(const std::string& name)
{
    EntityContainer::setName(name);
    if (auto* group = getProperties().getProperty<EntityPropertiesEntityList>("Parent Group")) {
        group->setValueName(getParentName());
        group->setValueID(bv::invalidUID);
    }
}

void EntityGeometry::addVisualizationNodes()
{
    const bv::ShapeNode node{.appearance = getAppearance(),
                             .facetsID = getFacetsStorageObjectID(),
                             .facetsVersion = m_facets.getVersion(*this),
                             .backFaceCulling = getBackfaceCulling(),
                             .offsetFactor = 1.0,
                             .isHidden = getInitiallyHidden(),
                             .showWhenSelected = m_showWhenSelected};
    std::vector<double> placement;
    getTransformation(placement);

    bv::JsonDocument message = createViewerMessage(bv::actions::shapeViewer::AddShape);
    node.addToMessage(message, *this);
    message.add(bv::keys::shapeViewer::Transformation, placement);
    addSpecificMembersForVisualization(message);
    sendToViewer(message, node.getPrefetchList());

    for (EntityBase* child : getChildrenList())
        child->addVisualizationNodes();
}

void EntityGeometry::describeFields(StoredFields& fields)
{
    fields.reference("Brep", m_brep).reference("Facets", m_facets);
}

void EntityGeometry::addStorageData(bv::bson::Builder& storage)
{
    EntityContainer::addStorageData(storage);
    storage.append("showWhenSelected", m_showWhenSelected);
}

void EntityGeometry::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    EntityContainer::readSpecificDataFromDataBase(document, entityMap);
    try {
        m_showWhenSelected = document["showWhenSelected"].getBool();
    } catch (const bv::bson::Exception&) {
        m_showWhenSelected = false;
    }

    // Older documents name their icons here, and may leave out the folder.
    const auto readIcon = [&document](const char* key) {
        const auto icon = document[key].get<std::string>();
        return icon.find('/') == std::string::npos ? "Default/" + icon : icon;
    };
    if (document.contains("visibleIcon"))
        setVisibleTreeItemIcon(readIcon("visibleIcon"));
    if (document.contains("hiddenIcon"))
        setHiddenTreeItemIcon(readIcon("hiddenIcon"));
}
