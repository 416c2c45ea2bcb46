/*
 * Turns input shapes into the solids to be meshed, so that no region belongs to two of them. After
 * the optional material check and background sphere, one general fuse splits the inputs against
 * each other; a region inside two inputs comes out as one piece listed under both, which shows as
 * shapes with the same faces. Priorities can decide who keeps such a piece, what is left can be
 * fused back per input, and an overlap still undecided ends the preparation with an error. Names
 * key the maps of priorities, sources and inputs, and failures are thrown as std::string.
 */
#include "VolumeMesherService/Shapes/MeshShapePreparation.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCADEntities/Shapes/GeometryOperations.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Geometry/BoundingBox.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Setup/EntityMaterial.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Text/NumberText.h"
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Gmsh/GmshMeshRefinement.h"
#include "VolumeMesherService/Pipeline/MeshMaterialMap.h"
#include "VolumeMesherService/Pipeline/TetMeshSettings.h"

#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <GProp_GProps.hxx>
#include <Message_Report.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace bv::tetMesher {

namespace {

constexpr char backgroundName[] = "Geometry/Background";

// Gives six decimals, so 5.5 becomes "5.500000"; snprintf cuts a number too long for the buffer
// instead of writing past it.
std::string formatFixed(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%f", value);
    return text;
}

/// The identities of the shared face definitions, which location and orientation do not change.
std::vector<const void*> faceKey(const TopoDS_Shape& shape)
{
    std::vector<const void*> key;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next())
        key.push_back(faces.Current().TShape().get());
    // Sorting makes the key independent of the order in which the explorer meets the faces, and a
    // face met more than once counts once. Shapes with the same set of faces thus compare equal,
    // which findOverlaps relies on.
    std::ranges::sort(key);
    key.erase(std::unique(key.begin(), key.end()), key.end());
    return key;
}

std::string describeFuseFailure(const BRepAlgoAPI_BuilderAlgo& fuse)
{
    std::ostringstream text;
    fuse.DumpErrors(text);
    std::string details = text.str();
    // Line breaks at the end of the dump would otherwise stand before the closing bracket.
    while (!details.empty() && (details.back() == '\n' || details.back() == ' '))
        details.pop_back();
    return "ERROR: The shapes could not be split against each other" + (details.empty() ? "" : " (" + details + ")") +
           ".\n";
}

} // namespace

MeshShapePreparation::MeshShapePreparation(Application* application) : m_application(application)
{}

MeshShapePreparation::~MeshShapePreparation()
{
    // The mesh shapes are held by raw pointer and belong to this object; the inputs stay the
    // caller's, and the sphere goes with its own unique_ptr.
    for (EntityGeometry* shape : m_meshShapes)
        delete shape;
}

void MeshShapePreparation::prepareShapes(const std::string& meshName, std::list<EntityGeometry*>& inputs,
                                         const TetMeshSettings& settings, const GmshMeshRefinement& refinement,
                                         const MeshMaterialMap& materials)
{
    // This runs before the sphere joins the inputs, so the sphere's material is tested separately,
    // from the settings. A missing model counts as a missing material in both tests.
    if (settings.checkMissingMaterials) {
        if (std::string error = checkMaterials(inputs); !error.empty())
            throw error;
        if (settings.boundingSphereRadius > 0) {
            components::ModelComponent* const model = m_application->getModelComponent();
            if (!settings.boundingSphereMaterial || !model ||
                model->getCurrentMaterialName(settings.boundingSphereMaterial).empty())
                throw std::string("\nERROR: No material has been assigned to the bounding sphere\n");
        }
    }
    // A radius of 0 or less means no sphere. Otherwise the sphere must be in the list before
    // buildMeshShapes, which splits it against the other shapes like any input.
    if (settings.boundingSphereRadius > 0) {
        if (std::string error = createBackgroundSphere(inputs, settings, refinement); !error.empty())
            throw error;
    }
    buildMeshShapes(meshName, inputs, settings, materials, refinement);
}

std::string MeshShapePreparation::checkMaterials(const std::list<EntityGeometry*>& inputs) const
{
    components::ModelComponent* const model = m_application->getModelComponent();
    std::string missing;
    for (EntityGeometry* shape : inputs) {
        // A shape is listed when it has no such property, when there is no model to ask, or when
        // the name comes back empty. The loop goes on after a hit, so one error names all of them.
        const auto* const material = shape->getProperties().getProperty<EntityPropertiesEntityList>("Material");
        if (!material || !model || model->getCurrentMaterialName(material).empty())
            missing += "\n     " + shape->getName();
    }
    return missing.empty() ? std::string()
                           : "\nERROR: No material has been defined for the following shapes:" + missing + "\n";
}

std::string MeshShapePreparation::createBackgroundSphere(std::list<EntityGeometry*>& inputs,
                                                         const TetMeshSettings& settings,
                                                         const GmshMeshRefinement& refinement)
{
    const BoundingBox box = GeometryOperations::getBoundingBox(inputs);
    const double diagonal = box.getDiagonal();
    // A relative radius counts in half diagonals of the inputs' box: with a diagonal of 10, a
    // setting of 1.2 gives 1.2 * 0.5 * 10 = 6.
    const double radius = settings.absoluteBoundingSphere ? settings.boundingSphereRadius
                                                          : settings.boundingSphereRadius * 0.5 * diagonal;
    // A sphere of half the diagonal passes through the corners of the box, and 0.55 leaves a tenth
    // more. For a diagonal of 10 the least radius is 5.5, reported as 5.5 when absolute and as 2 *
    // 5.5 / 10 = 1.1 when relative.
    const double minimum = 0.55 * diagonal;
    if (radius < minimum) {
        return settings.absoluteBoundingSphere
                   ? "ERROR: The radius of the bounding sphere is too small (minimum absolute radius is " +
                         formatFixed(minimum) + ")\n"
                   : "ERROR: The radius of the bounding sphere is too small (minimum relative radius is " +
                         formatFixed(2 * minimum / diagonal) + ")\n";
    }

    double x = 0, y = 0, z = 0;
    box.getCenterPoint(x, y, z);
    m_sphere = std::make_unique<EntityGeometry>(0, nullptr, nullptr, nullptr);
    m_sphere->setName(backgroundName);
    m_sphere->setBrep(BRepPrimAPI_MakeSphere(gp_Pnt(x, y, z), radius).Shape());

    EntityProperties& properties = m_sphere->getProperties();
    // This lies far below ordinary priorities, so where priorities decide, the sphere gives up the
    // regions that other shapes fill. A material's priority of, say, 5 changes nothing: in double
    // precision the sum is still -1e30.
    EntityPropertiesDouble::createProperty("Mesh", "Mesh priority", -1e30, "", properties);
    EntityPropertiesDouble::createProperty("Mesh", "Maximum edge length", refinement.getSphereEdgeLength(), "",
                                           properties);
    EntityPropertiesBoolean::createProperty("Mesh", "Curvature refinement", false, "", properties);
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getTemplateDefaultManager();
    std::array<int, 3> rgb{};
    for (int i = 0; i < 3; ++i)
        rgb[i] = defaults.getDefaultColor("Model", "Background sphere color", i, 204);
    EntityPropertiesColor::createProperty("Appearance", "Color", rgb, "", properties);
    if (settings.boundingSphereMaterial) {
        // The copy is what gets renamed, so the settings keep their property as it was. Under the
        // name "Material", priorityParts finds it as on the other shapes.
        std::unique_ptr<EntityPropertiesBase> material = settings.boundingSphereMaterial->createCopy();
        material->setName("Material");
        properties.createProperty(std::move(material), "Solver");
    }
    EntityPropertiesSelection::createProperty("Mesh", "Mesh refinement", {"Global setting", "Local setting"},
                                              "Local setting", "", properties);
    // The caller's list now holds a pointer to a shape owned here, so that entry must not be used
    // once this object is gone.
    inputs.push_back(m_sphere.get());
    return {};
}

namespace {

/// A shape's own "Mesh priority" and that of its material, with the material's name.
struct PriorityParts {
    double own = 0;
    double material = 0;
    std::string materialName;
};

// An absent property or material counts as 0. Without a model the material's name stays empty and
// its share stays 0, even if the shape names a material.
PriorityParts priorityParts(EntityGeometry& shape, const MeshMaterialMap& materials, components::ModelComponent* model)
{
    PriorityParts parts;
    EntityProperties& properties = shape.getProperties();
    if (const auto* const own = properties.getProperty<EntityPropertiesDouble>("Mesh priority"))
        parts.own = own->getValue();
    const auto* const material = properties.getProperty<EntityPropertiesEntityList>("Material");
    if (material && model) {
        parts.materialName = model->getCurrentMaterialName(material);
        if (EntityMaterial* entity = materials.getMaterial(parts.materialName)) {
            if (const auto* extra = entity->getProperties().getProperty<EntityPropertiesDouble>("Mesh priority"))
                parts.material = extra->getValue();
        }
    }
    return parts;
}

} // namespace

double MeshShapePreparation::getMeshPriority(EntityGeometry& shape, const MeshMaterialMap& materials) const
{
    const PriorityParts parts = priorityParts(shape, materials, m_application->getModelComponent());
    return parts.own + parts.material;
}

std::string MeshShapePreparation::describePriority(EntityGeometry& shape, const MeshMaterialMap& materials) const
{
    const PriorityParts parts = priorityParts(shape, materials, m_application->getModelComponent());
    const std::string total = NumberText::toText(parts.own + parts.material);
    // With no share from the material, the total is the shape's own value and needs no breakdown.
    // Otherwise an own 2 and a material's 3 read like "5: its own 2 and 3 of Copper".
    if (parts.material == 0)
        return total;
    return total + ": its own " + NumberText::toText(parts.own) + " and " + NumberText::toText(parts.material) +
           " of " + parts.materialName;
}

void MeshShapePreparation::buildMeshShapes(const std::string& meshName, std::list<EntityGeometry*>& inputs,
                                           const TetMeshSettings& settings, const MeshMaterialMap& materials,
                                           const GmshMeshRefinement& refinement)
{
    // The fuse is kept as a member because getFaceImages asks it later what became of a face.
    m_fuse = std::make_unique<BRepAlgoAPI_BuilderAlgo>();
    TopTools_ListOfShape arguments;
    for (EntityGeometry* input : inputs)
        arguments.Append(input->getBrep());
    m_fuse->SetArguments(arguments);
    if (settings.geometricTolerance > 0)
        m_fuse->SetFuzzyValue(settings.geometricTolerance);
    // A single shape has nothing to be split against, and the fuse refuses to run for it.
    if (inputs.size() > 1) {
        m_fuse->Build();
        // Without this test, shapes that the fuse could not handle would vanish from the mesh without a word.
        if (m_fuse->HasErrors() || !m_fuse->IsDone())
            throw describeFuseFailure(*m_fuse);
    } else {
        // Without a fuse, the loop below takes the shape whole, and getFaceImages returns a face
        // as it was given.
        m_fuse.reset();
    }

    for (EntityGeometry* input : inputs) {
        const TopoDS_Shape& shape = input->getBrep();
        if (m_fuse && m_fuse->IsDeleted(shape))
            continue;
        const double priority = getMeshPriority(*input, materials);
        std::vector<TopoDS_Shape> pieces;
        if (m_fuse) {
            for (const TopoDS_Shape& piece : m_fuse->Generated(shape))
                pieces.push_back(piece);
        }
        // An empty Modified list means that the split left the shape as it was, so it is its own
        // piece. Two boxes A and B that partly overlap at a corner give two pieces each, and the
        // common one comes up under both with the same faces.
        if (!m_fuse || m_fuse->Modified(shape).IsEmpty())
            pieces.push_back(shape);
        else
            for (const TopoDS_Shape& piece : m_fuse->Modified(shape))
                pieces.push_back(piece);

        const std::string sourceName = meshName + "/" + input->getName();
        // The keys carry the mesh's name in front, so the inputs need names that differ. The
        // entries outlive the removal of pieces, because the warnings read them for shapes that
        // are gone.
        m_inputs[sourceName] = input;
        m_priorityTexts[sourceName] = describePriority(*input, materials);
        for (size_t k = 0; k < pieces.size(); ++k) {
            // Numbers start at 1 and appear only when there are several pieces: "mesh/A" alone,
            // else "mesh/A/1" and "mesh/A/2".
            const std::string name = pieces.size() == 1 ? sourceName : sourceName + "/" + std::to_string(k + 1);
            addMeshShape(name, sourceName, pieces[k], *input, priority);
        }
    }

    // The order of these steps matters. Priorities are settled before merging, since fusing first
    // would put lost regions back into their sources. Names are restored last, because merging can
    // leave a source with a single shape. Without priorities, each overlap found here ends in the
    // error below.
    findOverlaps();
    if (settings.useMeshPriorities) {
        resolveOverlapsByPriority();
        if (settings.mergeShapes)
            mergeFragments();
        restoreSourceNames();
    }

    // The checks take a tenth of the global edge length as the smallest size that the mesh resolves.
    reportShapeWarnings(meshName, 0.1 * refinement.getGlobalMaxEdgeLength());

    // What is left here stayed undecided, because priorities were off or tied. The shape warnings
    // come before this test, so the throw does not suppress them.
    if (!m_overlapGroups.empty()) {
        std::string error = "ERROR: Unresolved shape overlaps detected: \n";
        for (const std::vector<std::string>& group : m_overlapGroups) {
            error += " ";
            for (size_t i = 0; i < group.size(); ++i)
                error += (i == 0 ? " " : ", ") + group[i];
            // The shapes of a group share one region, the piece that each of them holds.
            const auto piece = std::ranges::find_if(
                m_meshShapes, [&](EntityGeometry* shape) { return shape->getName() == group.front(); });
            if (piece != m_meshShapes.end()) {
                GProp_GProps properties;
                BRepGProp::VolumeProperties((*piece)->getBrep(), properties);
                char volume[64];
                // A reversed solid has a negative volume, so the magnitude is printed, with six
                // significant digits.
                std::snprintf(volume, sizeof volume, "%.6g", std::abs(properties.Mass()));
                error += std::string(" (overlap volume ") + volume + ")";
            }
            error += "\n";
        }
        throw error;
    }
}

// Works on the shapes as they stand after splitting, merging and renaming, so it belongs after
// prepareShapes. Without a model nothing is stored.
void MeshShapePreparation::storeGeometry()
{
    if (!m_storeGeometry)
        return;
    if (components::ModelComponent* model = m_application->getModelComponent()) {
        DataBase::instance().setWritingQueueEnabled(true);
        for (EntityGeometry* shape : m_meshShapes)
            model->facetAndStoreGeometryEntity(shape, false);
        DataBase::instance().setWritingQueueEnabled(false);
    }
}

void MeshShapePreparation::addMeshShape(const std::string& name, const std::string& sourceName,
                                        const TopoDS_Shape& piece, EntityGeometry& input, double priority)
{
    auto shape = std::make_unique<EntityGeometry>(0, nullptr, nullptr, nullptr);
    shape->setName(name);
    shape->setTreeItemEditable(true);
    shape->setBrep(piece);
    shape->setInitiallyHidden(true);
    shape->registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application->getServiceName());
    shape->getProperties() = input.getProperties();
    shape->getProperties().forceResetUpdateForAllProperties();
    shape->getProperties().setAllPropertiesReadOnly();
    // From here the list owns the shape, so whichever method takes it out must delete it. The two
    // maps are filled under the same name, on which later lookups of priority and source depend.
    m_meshShapes.push_back(shape.release());
    m_priorities[name] = priority;
    m_sourceNames[name] = sourceName;
}

// Throws at the first shape without volume. The tests build on each other: a null shape is caught
// before it is explored, and a volume is computed only once a solid is known to exist.
void MeshShapePreparation::refuseShapesWithoutVolume(const std::list<EntityGeometry*>& inputs)
{
    for (EntityGeometry* shape : inputs) {
        const TopoDS_Shape& brep = shape->getBrep();
        std::string reason;
        if (brep.IsNull() || !TopExp_Explorer(brep, TopAbs_FACE).More()) {
            reason = "its shape is empty: the values of its sizes or bounds leave no solid";
        } else if (!TopExp_Explorer(brep, TopAbs_SOLID).More()) {
            reason = "it has faces but no solid";
        } else {
            GProp_GProps properties;
            BRepGProp::VolumeProperties(brep, properties);
            // The negated form makes a volume that is not a number count as none, and the
            // magnitude lets a reversed solid pass.
            if (!(std::abs(properties.Mass()) > 0))
                reason = "its volume is 0";
        }
        if (!reason.empty())
            throw "ERROR: " + shape->getName() + " has no volume (" + reason +
                ") and cannot be meshed. Give it an extent along every axis, or turn its \"Consider for meshing\" off.\n";
    }
}

std::string MeshShapePreparation::getSourceName(const std::string& meshShapeName) const
{
    const auto found = m_sourceNames.find(meshShapeName);
    // "mesh/A/2" gives "mesh/A"; a name that was not registered comes back unchanged.
    return found != m_sourceNames.end() ? found->second : meshShapeName;
}

// A face that the split cut is answered with its parts. The list is never empty: where there was
// no split, or it lists no change, the face stands for itself.
std::list<TopoDS_Shape> MeshShapePreparation::getFaceImages(const TopoDS_Shape& face) const
{
    std::list<TopoDS_Shape> images;
    if (m_fuse && m_fuse->IsDone()) {
        for (const TopoDS_Shape& image : m_fuse->Modified(face))
            images.push_back(image);
    }
    if (images.empty())
        images.push_back(face);
    return images;
}

// The fuse makes one piece of a region that several inputs fill, so equal face keys mean the same
// region. A shape has one key and so lies in at most one group, which keeps the decisions on
// different groups independent.
void MeshShapePreparation::findOverlaps()
{
    std::map<std::vector<const void*>, std::vector<std::string>> byFaces;
    for (EntityGeometry* shape : m_meshShapes)
        byFaces[faceKey(shape->getBrep())].push_back(shape->getName());
    for (auto& [key, names] : byFaces)
        if (names.size() > 1)
            m_overlapGroups.push_back(std::move(names));
}

// Keeps the shapes of highest priority in each group. With A/2 at 3, B/1 at 1 and C/1 at 3, B/1 is
// removed, while A/2 and C/1 tie and stay behind as an unresolved overlap.
void MeshShapePreparation::resolveOverlapsByPriority()
{
    std::vector<std::vector<std::string>> remaining;
    std::vector<std::string> removed;
    std::map<std::string, std::set<std::string>> winners;
    for (const std::vector<std::string>& group : m_overlapGroups) {
        double highest = -std::numeric_limits<double>::infinity();
        for (const std::string& name : group)
            highest = std::max(highest, m_priorities[name]);
        std::vector<std::string> kept;
        for (const std::string& name : group)
            (m_priorities[name] < highest ? removed : kept).push_back(name);
        // This needs the finished list of kept shapes, so it cannot join the loop above, and it
        // must come before the move below empties that list.
        for (const std::string& name : group)
            if (m_priorities[name] < highest)
                winners[name].insert(kept.begin(), kept.end());
        if (kept.size() > 1)
            remaining.push_back(std::move(kept));
    }
    m_overlapGroups = std::move(remaining);
    // The removal comes before nameShapesLostWholly, which recognises a lost source by its absence
    // from the shapes that are left.
    for (const std::string& name : removed)
        removeMeshShape(name);
    nameShapesLostWholly(winners);
}

void MeshShapePreparation::nameShapesLostWholly(const std::map<std::string, std::set<std::string>>& winners)
{
    // A shape that keeps no piece vanishes from the mesh: a dielectric between two conductors that a metal's higher
    // priority takes whole leaves them touching, which only a word here lets the user see.
    std::set<std::string> kept;
    for (EntityGeometry* shape : m_meshShapes)
        kept.insert(m_sourceNames[shape->getName()]);
    std::map<std::string, std::set<std::string>> takenBy;
    // The names here are of removed shapes. Their sources can still be looked up because
    // removeMeshShape leaves the name maps alone.
    for (const auto& [name, names] : winners) {
        const std::string& source = m_sourceNames[name];
        // Losing some pieces is the ordinary effect of priorities; only a source with no shape
        // left is reported.
        if (kept.contains(source))
            continue;
        // Owners are collected by source, so an input that took several pieces is named once. Each
        // owner is itself still present, since it kept the piece in question.
        for (const std::string& winner : names)
            takenBy[source].insert(m_sourceNames[winner]);
    }
    const auto shortName = [&](const std::string& source) {
        const auto input = m_inputs.find(source);
        return input != m_inputs.end() ? input->second->getName() : source;
    };
    components::UiComponent* const ui = m_application->getUiComponent();
    for (const auto& [source, owners] : takenBy) {
        std::string inside;
        for (const std::string& owner : owners) {
            // Three owners without their priorities would read "A, B and C": the set is sorted, so
            // its last element is the last one visited. A single owner's priority goes into the
            // sentence after its name instead.
            inside += (inside.empty() ? "" : owner == *owners.rbegin() ? " and " : ", ") + shortName(owner);
            if (owners.size() > 1)
                inside += " (" + m_priorityTexts[owner] + ")";
        }
        std::string text = "WARNING: " + shortName(source) + " lies wholly inside " + inside;
        text += owners.size() > 1
                    ? ", whose priorities with their materials' are"
                    : ", whose priority with its material's (" + m_priorityTexts[*owners.begin()] + ") is";
        text += " higher than its own (" + m_priorityTexts[source] + "), and is not meshed.";
        // The text is kept as well as shown, so the warning is recorded without a user interface
        // too.
        m_lostShapeWarnings.push_back(text);
        if (ui)
            ui->displayMessage(text + "\n");
    }
}

void MeshShapePreparation::removeMeshShape(const std::string& name)
{
    const auto found =
        std::ranges::find_if(m_meshShapes, [&](EntityGeometry* shape) { return shape->getName() == name; });
    if (found == m_meshShapes.end())
        return;
    // The pointer is copied first, because the removal destroys the list node to which the
    // iterator refers.
    EntityGeometry* const shape = *found;
    m_meshShapes.remove(shape);
    delete shape;
}

void MeshShapePreparation::mergeFragments()
{
    std::set<std::string> overlapping;
    // Shapes still in dispute are kept out of the fusing, so that the contested region stays a
    // shape of its own.
    for (const std::vector<std::string>& group : m_overlapGroups)
        overlapping.insert(group.begin(), group.end());

    std::map<std::string, std::vector<EntityGeometry*>> bySource;
    std::vector<EntityGeometry*> overlapMembers;
    for (EntityGeometry* shape : m_meshShapes) {
        if (overlapping.contains(shape->getName()))
            overlapMembers.push_back(shape);
        else
            bySource[m_sourceNames[shape->getName()]].push_back(shape);
    }

    std::list<EntityGeometry*> merged;
    for (auto& [source, pieces] : bySource) {
        // Sorting makes the outcome independent of the order of the list. The names compare as
        // text, so "mesh/A/10" comes before "mesh/A/2".
        std::ranges::sort(pieces, {}, [](EntityGeometry* shape) { return shape->getName(); });
        // Pieces that share a face belong to one connected set; each set is fused in one operation.
        std::vector<size_t> parent(pieces.size());
        // At first each piece is a set of its own. If pieces 1 and 2 share one face and pieces 2
        // and 3 another, all three end up under one root, while a piece 4 that shares no face with
        // them stays apart.
        for (size_t i = 0; i < parent.size(); ++i)
            parent[i] = i;
        const auto root = [&](size_t i) {
            // Climbs to the root and shortens the path on the way, which keeps later lookups
            // quick.
            while (parent[i] != i)
                i = parent[i] = parent[parent[i]];
            return i;
        };
        std::map<const void*, size_t> firstOwner;
        for (size_t i = 0; i < pieces.size(); ++i) {
            for (const void* face : faceKey(pieces[i]->getBrep())) {
                const auto [owner, inserted] = firstOwner.emplace(face, i);
                // The face already has an owner, so both pieces are bounded by it and their sets
                // become one. Linking to the first owner is enough, as later owners are linked to
                // it in turn.
                if (!inserted)
                    parent[root(i)] = root(owner->second);
            }
        }
        std::map<size_t, std::vector<EntityGeometry*>> sets;
        for (size_t i = 0; i < pieces.size(); ++i)
            sets[root(i)].push_back(pieces[i]);
        for (auto& [first, members] : sets) {
            // The members are in sorted order, so the first by name survives and gives the merged
            // shape its name, properties and priority. A set of one passes through without a fuse.
            EntityGeometry* const kept = members.front();
            if (members.size() > 1) {
                BRepAlgoAPI_Fuse fuse;
                TopTools_ListOfShape objects, tools;
                objects.Append(kept->getBrep());
                for (size_t i = 1; i < members.size(); ++i)
                    tools.Append(members[i]->getBrep());
                fuse.SetArguments(objects);
                fuse.SetTools(tools);
                fuse.Build();
                if (!fuse.IsDone() || fuse.HasErrors())
                    throw std::string("ERROR: The pieces of ") + source + " could not be fused together.\n";
                // The survivor takes over the fused body before the other members are deleted.
                // Only the survivor goes into the new list, so that list holds no deleted shape.
                kept->setBrep(fuse.Shape());
                for (size_t i = 1; i < members.size(); ++i)
                    delete members[i];
            }
            merged.push_back(kept);
        }
    }
    // The disputed shapes go to the end, also by name. The new list then holds each surviving
    // shape once and takes over the ownership from the old one.
    std::ranges::sort(overlapMembers, {}, [](EntityGeometry* shape) { return shape->getName(); });
    merged.insert(merged.end(), overlapMembers.begin(), overlapMembers.end());
    m_meshShapes = std::move(merged);
}

void MeshShapePreparation::restoreSourceNames()
{
    std::map<std::string, std::vector<EntityGeometry*>> bySource;
    for (EntityGeometry* shape : m_meshShapes)
        bySource[m_sourceNames[shape->getName()]].push_back(shape);
    for (auto& [source, shapes] : bySource) {
        // A source left with one shape gets its plain name back: once "mesh/A/1" is gone,
        // "mesh/A/2" becomes "mesh/A". A source with several shapes keeps their numbers, gaps
        // included.
        if (shapes.size() != 1 || shapes.front()->getName() == source)
            continue;
        // The priority is read under the old name, before the rename. The new name needs entries
        // of its own, since looking up a missing key with [] would give priority 0 and an empty
        // source.
        const double priority = m_priorities[shapes.front()->getName()];
        shapes.front()->setName(source);
        m_priorities[source] = priority;
        m_sourceNames[source] = source;
    }
}

} // namespace bv::tetMesher
