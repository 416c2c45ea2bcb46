/*
 * Keeps picked faces as a counter and numbered pairs of text properties, and shows them as facets
 * with a label. Readers build the property names from the numbers again, so writing and reading
 * must agree on the spelling and on counting from 1 without gaps. The facets are an entity of
 * their own, tied to this one by a reference, whereas the bounding box and the label are stored
 * with the annotation itself. Changes made by code reset the update flags of the properties they
 * touch in most places, so that they do not pass for edits still to be handled.
 */
#include "BVCADEntities/Annotations/EntityFaceAnnotation.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/ShapeNode.h"
#include "BVCommunication/Actions/ShapeViewer.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

#include <TopExp_Explorer.hxx>

BV_REGISTER_ENTITY(EntityFaceAnnotation);

namespace {

constexpr char c_pickCount[] = "Number of faces";

// Pick 2, for example, has the properties "Reference entity (2)" and "Face name (2)". Stored
// annotations are read by these names, so another spelling would lose their picks.
std::string getBodyPropertyName(int pick)
{
    return "Reference entity (" + std::to_string(pick) + ")";
}

std::string getFacePropertyName(int pick)
{
    return "Face name (" + std::to_string(pick) + ")";
}

} // namespace

EntityFaceAnnotation::EntityFaceAnnotation(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                           ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcons("Default/FaceAnnotationVisible", "Default/FaceAnnotationHidden");
    const PropertyDefiner general(getProperties(), "General");
    general.addColor("Color", {0, 0, 0});
    general.addInteger(c_pickCount, 0).setReadOnly(true);
}

void EntityFaceAnnotation::addFacePick(const EntityFaceAnnotationData& pick)
{
    EntityPropertiesInteger* count = PropertyHelper::getIntegerProperty(this, c_pickCount);
    // The counter is raised first, and its new value numbers the pick: with 0 so far, the pick
    // goes into the group "Location 1". Duplicates are not looked for, so the same face picked
    // twice takes two numbers.
    const int number = count->getValue() + 1;
    count->setValue(number).resetNeedsUpdate();

    const PropertyDefiner location(getProperties(), "Location " + std::to_string(number));
    location.addString(getBodyPropertyName(number), pick.getEntityName()).resetNeedsUpdate();
    location.addString(getFacePropertyName(number), pick.getFaceName()).resetNeedsUpdate();
    setModified();
}

std::vector<EntityFaceAnnotationData> EntityFaceAnnotation::getFacePicks() const
{
    std::vector<EntityFaceAnnotationData> picks;
    const auto* count = getProperties().getProperty<EntityPropertiesInteger>(c_pickCount);
    // Without the counter the list is empty. A number that lacks one of its two properties is
    // skipped, and the later ones are still read.
    for (int number = 1; count && number <= count->getValue(); ++number) {
        const auto* body = getProperties().getProperty<EntityPropertiesString>(getBodyPropertyName(number));
        const auto* face = getProperties().getProperty<EntityPropertiesString>(getFacePropertyName(number));
        // The model ID is not among the properties, so a pick comes back with 0 whatever it was
        // added with.
        if (body && face)
            picks.emplace_back().setData(body->getValue(), 0, face->getValue());
    }
    return picks;
}

void EntityFaceAnnotation::getGeometryNames(std::list<std::string>& names) const
{
    std::set<std::string> bodies;
    for (const EntityFaceAnnotationData& pick : getFacePicks())
        bodies.insert(pick.getEntityName());
    names.assign(bodies.begin(), bodies.end());
}

void EntityFaceAnnotation::renameGeometry(const std::string& formerName, const std::string& newName)
{
    // Runs to the first missing number and does not consult the counter. It goes on after a match,
    // as several picks can lie on one body. The whole name has to match: "A" does not touch a pick
    // on "A/B".
    for (int number = 1; auto* body = getProperties().getProperty<EntityPropertiesString>(getBodyPropertyName(number));
         ++number) {
        if (body->getValue() == formerName) {
            body->setValue(newName);
            setModified();
        }
    }
}

std::list<TopoDS_Shape> EntityFaceAnnotation::findFacesFromShape(const EntityBrep* brep) const
{
    // The names are collected once, which saves a walk over the shape for each pick. `emplace`
    // keeps the entry already there, so a face met again, or another one of the same name, changes
    // nothing.
    std::map<std::string, TopoDS_Shape> facesByName;
    for (TopExp_Explorer faces(brep->getBrep(), TopAbs_FACE); faces.More(); faces.Next())
        facesByName.emplace(brep->getFaceName(faces.Current()), faces.Current());

    std::list<TopoDS_Shape> picked;
    for (const EntityFaceAnnotationData& pick : getFacePicks()) {
        // A pick whose name the shape lacks is passed over, so the result can be shorter than the
        // list of picks. A face picked twice appears twice.
        if (const auto found = facesByName.find(pick.getFaceName()); found != facesByName.end())
            picked.push_back(found->second);
    }
    return picked;
}

void EntityFaceAnnotation::setColor(double red, double green, double blue)
{
    EntityPropertiesColor* color = PropertyHelper::getColourProperty(this, "Color");
    color->setColorRGB(red, green, blue);
    color->resetNeedsUpdate();
    setModified();
}

void EntityFaceAnnotation::setText(const std::string& text, double x, double y, double z, double nx, double ny,
                                   double nz, double ux, double uy, double uz)
{
    m_label = {text, {x, y, z}, {nx, ny, nz}, {ux, uy, uz}};
}

void EntityFaceAnnotation::renewFacets()
{
    // The new ID sets these facets apart from the former ones, and `adopt` takes over their
    // ownership.
    m_facets.adopt(*this, std::make_unique<EntityFacetData>(createEntityUID()));
    m_boundingBox.reset();
}

void EntityFaceAnnotation::storeUpdatedFacets()
{
    // They were filled in place, which does not mark them.
    if (getFacets())
        getFacets()->setModified();
    // Storing comes before showing, because the viewer's message names the facets by ID and
    // version instead of carrying them.
    m_facets.store(*this);
    updateVisualization(false);
    getProperties().forceResetUpdateForAllProperties();
    setModified();
}

bool EntityFaceAnnotation::getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin,
                                        double& zmax)
{
    return m_boundingBox.getBounds(xmin, xmax, ymin, ymax, zmin, zmax);
}

bool EntityFaceAnnotation::updateFromProperties()
{
    // Edits are only marked as handled. Neither the facets nor the view are renewed from here.
    getProperties().forceResetUpdateForAllProperties();
    return false;
}

void EntityFaceAnnotation::updateVisualization(bool isHidden)
{
    // Needs the "Color" property, which the constructor creates. With culling off, a face can be
    // seen from both sides.
    const bv::ShapeNode node{.appearance = {.color = PropertyHelper::getColourProperty(this, "Color")->getColorRGB()},
                             .facetsID = m_facets.getID(),
                             .facetsVersion = m_facets.getVersion(*this),
                             .backFaceCulling = false,
                             .offsetFactor = 0.5,
                             .isHidden = isHidden,
                             .showWhenSelected = false};
    bv::JsonDocument message = createViewerMessage(bv::actions::shapeViewer::AddShape);
    node.addToMessage(message, *this);
    m_label.addToMessage(message);
    sendToViewer(message, node.getPrefetchList());
}

void EntityFaceAnnotation::describeFields(StoredFields& fields)
{
    // The label is not listed here. `addStorageData` and `readSpecificDataFromDataBase` handle it
    // after calling the base class, and have to be changed together.
    fields.required("BoundingBox", m_boundingBox).reference("Facets", m_facets);
}

void EntityFaceAnnotation::addStorageData(bv::bson::Builder& storage)
{
    TopologyEntity::addStorageData(storage);
    m_label.write(storage);
}

void EntityFaceAnnotation::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    TopologyEntity::readSpecificDataFromDataBase(document, entityMap);
    m_label = bv::ShapeLabel::read(document);
}
