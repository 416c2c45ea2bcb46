/*
 * Turns picked faces into annotations and renews an annotation's facets when what they were made
 * from changes. `m_sources` holds, for each annotation with picks, the bodies, facet versions and
 * colour of its present picture. `createFromPicks` checks the picks and places an annotation
 * without facets, for which `entityPlaced` records an empty source. `requestFinishing` compares
 * each record with the current state, so that a new annotation, a rebuilt or renamed body and a
 * new colour all take the same path through `rebuild`.
 */
#include "ModelService/Ports/FaceAnnotations.h"

#include "BVCADEntities/Annotations/EntityFaceAnnotation.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCommunication/Actions/Picks.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Guards/ValueRAII.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

#include <charconv>

namespace bv::modelService {

namespace {

/// What the service that asked for the picks has said about the annotation.
class PickOptions {
public:
    explicit PickOptions(const Request& request)
    {
        const std::vector<std::string> names = request.texts(keys::ui::SelectionOptionNames);
        const std::vector<std::string> values = request.texts(keys::ui::SelectionOptionValues);
        // The lists belong together by position, so unequal lengths are refused before they are
        // indexed. If a name occurs twice, the later value wins.
        Request::requireSameLength(names, values);
        for (size_t index = 0; index < names.size(); ++index)
            m_values[names[index]] = values[index];
    }

    std::string get(const char* name, const std::string& fallback) const
    {
        // The fallback stands in only for an option that was not sent. One sent with an empty
        // value gives the empty text.
        const auto found = m_values.find(name);
        return found == m_values.end() ? fallback : found->second;
    }

    /// From 0 to 1, where the option is from 0 to 255.
    double getChannel(const char* name) const
    {
        const std::string text = get(name, "0");
        int value = 0;
        // `from_chars` leaves the 0 in place for text that is no number or does not fit an int. So
        // "51" gives 0.2, "300" gives 1, and "-5" and "abc" give 0.
        std::from_chars(text.data(), text.data() + text.size(), value);
        return std::clamp(value, 0, 255) / 255.0;
    }

private:
    std::map<std::string, std::string> m_values;
};

std::set<UID> findFaceIDs(const EntityFacetData& facets, const std::string& faceName)
{
    // Several face IDs of a body can bear the same name, so the whole map is searched.
    std::set<UID> ids;
    for (const auto& [id, name] : facets.getFaceNameMap()) {
        if (name == faceName)
            ids.insert(id);
    }
    return ids;
}

/// The nodes keep their normals, which point out of the body. False when the body has no such face.
bool copyFace(const EntityFacetData& body, const std::string& faceName, EntityFaceAnnotation& annotation)
{
    EntityFacetData& target = *annotation.getFacets();
    const std::set<UID> faceIDs = findFaceIDs(body, faceName);
    // Numbers run from 1 in the order of copying. All the body's IDs for this name become the one
    // new ID.
    const UID newFaceID = target.getFaceNameMap().size() + 1;

    std::map<UID, UID> copiedNodes;
    const auto copyNode = [&](UID index) {
        // A node shared by triangles is copied once. The size, taken before the node is appended,
        // is its new index. With an empty target, triangles (5, 6, 7) and (6, 7, 8) become (0, 1,
        // 2) and (1, 2, 3).
        const auto [copied, isNew] = copiedNodes.try_emplace(index, target.getNodeVector().size());
        if (isNew) {
            const Geometry::Node& node = target.getNodeVector().emplace_back(body.getNodeVector().at(index));
            // Only copied nodes extend the box, so it encloses the marked faces and not the whole
            // body.
            annotation.getBoundingBox().extend(node.getCoord(0), node.getCoord(1), node.getCoord(2));
        }
        return copied->second;
    };
    for (const Geometry::Triangle& triangle : body.getTriangleList()) {
        if (faceIDs.contains(triangle.getFaceId())) {
            target.getTriangleList().push_back({copyNode(triangle.getNode(0)), copyNode(triangle.getNode(1)),
                                                copyNode(triangle.getNode(2)), newFaceID});
        }
    }
    for (const Geometry::Edge& edge : body.getEdgeList()) {
        if (faceIDs.contains(edge.getFaceId()))
            target.getEdgeList().emplace_back(edge).setFaceId(newFaceID);
    }
    target.getFaceNameMap()[newFaceID] = faceName;
    return !faceIDs.empty();
}

/// Reads a body's facets without leaving them in the memory of the tree.
std::unique_ptr<EntityFacetData> readFacets(const EntityGeometry& body)
{
    return entityCast<EntityFacetData>(body.readEntityFromEntityID(nullptr, body.getFacetsStorageObjectID()));
}

} // namespace

FaceAnnotations::FaceAnnotations(Model& model) : Topic(model)
{
    model.onClient(actions::picks::EntitiesSelected, this, &FaceAnnotations::createFromPicks);
}

void FaceAnnotations::createFromPicks(const Request& request)
{
    if (const std::string purpose = request.text(keys::picks::Action); purpose != keys::picks::PortAction)
        throw std::invalid_argument("The model makes nothing of picks for \"" + purpose + '"');

    // The picks are a JSON text inside the request and need parsing of their own.
    JsonDocument picks;
    if (!picks.parse(request.text(keys::picks::Info)) || !picks.IsObject())
        throw std::invalid_argument("The picks cannot be read");
    const std::vector<UID> bodyIDs = Request(picks).ids(keys::picks::EntityIDs);
    const std::vector<std::string> faceNames = Request(picks).texts(keys::picks::FaceNames);
    Request::requireSameLength(bodyIDs, faceNames);
    // An empty selection is no error. Nothing is made or committed.
    if (bodyIDs.empty())
        return;

    const PickOptions options(request);
    // The service may name a derived kind of annotation. A class of another kind is refused by the
    // check after the cast.
    const std::string className = options.get(keys::picks::EntityTypeOption, EntityFaceAnnotation::className());
    auto annotation = entityCast<EntityFaceAnnotation>(EntityFactory::instance().create(className));
    if (!annotation)
        throw std::invalid_argument('"' + className + "\" is no kind of face annotation");

    EntityTree& tree = m_model.tree();
    // Each pick is checked against the facets of its body before the annotation is placed. If one
    // fails, the exception discards the unfinished annotation and the tree is untouched.
    for (size_t index = 0; index < bodyIDs.size(); ++index) {
        const auto& body = tree.require<EntityGeometry>(bodyIDs[index]);
        const std::unique_ptr<EntityFacetData> facets = readFacets(body);
        if (!facets || findFaceIDs(*facets, faceNames[index]).empty())
            throw std::invalid_argument('"' + body.getName() + "\" has no face \"" + faceNames[index] + '"');

        EntityFaceAnnotationData pick;
        pick.setData(body.getName(), body.getEntityID(), faceNames[index]);
        annotation->addFacePick(pick);
    }

    // The ID must be set before `place`, because `m_sources` files the annotation under it.
    annotation->setEntityID(EntityBase::createEntityUID());
    annotation->setName(tree.makeNumbered(options.get(keys::picks::BaseNameOption, "Annotations/annotation")));
    annotation->setTreeItemEditable(true);
    annotation->setColor(options.getChannel(keys::picks::RedOption), options.getChannel(keys::picks::GreenOption),
                         options.getChannel(keys::picks::BlueOption));
    annotation->setObserver(&m_model);
    annotation->setModelState(&m_model.state());

    // The move leaves `annotation` empty, so the name is read from the placed entity.
    const EntityBase& placed = tree.place(std::move(annotation));
    m_model.commit(options.get(keys::picks::DescriptionOption, "Created " + placed.getName()));
}

void FaceAnnotations::treeLoaded()
{
    // Loaded annotations that have facets are recorded with their present source, so loading alone
    // does not make them be rebuilt.
    m_sources.clear();
    for (EntityBase* entity : EntityTree::getChildren(&m_model.tree().getRoot(), true))
        entityPlaced(*entity);
}

void FaceAnnotations::entityPlaced(EntityBase& entity)
{
    // Field monitors are annotations without picks.
    const auto* annotation = dynamic_cast<EntityFaceAnnotation*>(&entity);
    // An annotation without stored facets gets a source without faces. As it has picks,
    // `findSource` cannot return an equal one, and the next `requestFinishing` builds it. A record
    // that exists is kept, so that a change since then still shows.
    if (annotation && !annotation->getFacePicks().empty())
        m_sources.try_emplace(entity.getEntityID(),
                              annotation->getFacetsStorageID() == invalidUID ? Source() : findSource(*annotation));
}

FaceAnnotations::Source FaceAnnotations::findSource(const EntityFaceAnnotation& annotation) const
{
    Source source{{}, annotation.getProperties().require<EntityPropertiesColor>("Color").getColorRGB()};
    for (const EntityFaceAnnotationData& pick : annotation.getFacePicks()) {
        Source::Face& face = source.faces.emplace_back(Source::Face{pick.getEntityName(), pick.getFaceName()});
        // Bodies are looked up by name. A missing one leaves ID and version at 0, so both its
        // disappearance and its return make the source differ.
        if (const auto* body = dynamic_cast<EntityGeometry*>(m_model.tree().find(face.bodyName))) {
            face.bodyID = body->getEntityID();
            // A rebuilt body can keep its ID and name, and then only the version of its facets
            // tells of the change.
            face.facetsVersion = body->getCurrentEntityVersion(body->getFacetsStorageObjectID());
        }
    }
    return source;
}

void FaceAnnotations::requestFinishing()
{
    for (auto& [id, former] : m_sources) {
        auto* const annotation = dynamic_cast<EntityFaceAnnotation*>(m_model.tree().find(id));
        if (!annotation || findSource(*annotation) == former)
            continue;
        // The order matters. Renaming needs the old record, the source must then be found again
        // under the new names, and `rebuild` reads the bodies from that. Storing it in `former`
        // keeps the next request from repeating the work.
        followRenamedBodies(*annotation, former);
        former = findSource(*annotation);
        rebuild(*annotation, former);
    }
}

/// Where another body has taken the name, as the result of an operation does, the picks stay with the name.
void FaceAnnotations::followRenamedBodies(EntityFaceAnnotation& annotation, const Source& former) const
{
    for (const Source::Face& face : former.faces) {
        const EntityBase* const body = face.bodyID != 0 ? m_model.tree().find(face.bodyID) : nullptr;
        // If body 12 was "A" and is now "B", the record still says "A" and 12. Nothing is called
        // "A" any more but 12 exists, so the pick is moved to "B".
        if (body && !m_model.tree().find(face.bodyName))
            annotation.renameGeometry(face.bodyName, body->getName());
    }
}

void FaceAnnotations::rebuild(EntityFaceAnnotation& annotation, const Source& source)
{
    // The old ID is read before `renewFacets` replaces the facets. A new annotation has no former
    // facets in the state, hence the check before removing.
    const UID formerFacets = annotation.getFacetsStorageID();
    annotation.renewFacets();
    if (m_model.state().getEntities().contains(formerFacets))
        m_model.state().removeEntity(formerFacets);

    std::map<UID, std::unique_ptr<EntityFacetData>> bodies;
    for (const Source::Face& face : source.faces) {
        // Facets are read once per body, however many of its faces are marked. For ID 0 the entry
        // stays null, which leads to the message below.
        std::unique_ptr<EntityFacetData>& facets = bodies[face.bodyID];
        if (!facets && face.bodyID != 0)
            facets = readFacets(m_model.tree().require<EntityGeometry>(face.bodyID));
        // A lost face is reported and the loop goes on, so the annotation keeps the faces that
        // still exist.
        if (!facets || !copyFace(*facets, face.faceName, annotation)) {
            m_model.client().print("The face \"" + face.faceName + "\" of \"" + face.bodyName + "\", which \"" +
                                   annotation.getName() + "\" marks, does not exist any more.");
        }
    }
    annotation.postGeometryUpdates();

    // It is drawn with the tree, after its folder.
    const ValueRAII<bool> muted(m_model.client().isMuted, true);
    // Storing must come before releasing, which gives up the facets that are to be stored.
    annotation.storeUpdatedFacets();
    annotation.releaseFacets();
    m_model.client().redraw(annotation.getEntityID());
}

} // namespace bv::modelService
