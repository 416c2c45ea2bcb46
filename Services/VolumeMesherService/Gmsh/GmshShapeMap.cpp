/*
 * Ties each shape's name to the gmsh entities made from it and uses that link before and after
 * meshing. Registration fills the maps by name and by volume tag; the physical groups, the check
 * of the finished mesh and the storing of its items then read them. Shapes are held as plain
 * pointers, so a registered shape must outlive the last call that stores volumes. Problems with a
 * shape's volumes are only displayed at registration, whereas problems with the mesh come back as
 * text.
 */
#include "VolumeMesherService/Gmsh/GmshShapeMap.h"

#include "BVCADEntities/Annotations/EntityFaceAnnotation.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Entities/FaceAnnotationMap.h"
#include "VolumeMesherService/Entities/GmshMeshConverter.h"

namespace bv::tetMesher {

void GmshShapeMap::displayMessage(const std::string& text) const
{
    // Without an application or a UI component the text is dropped.
    if (components::UiComponent* ui = m_application ? m_application->getUiComponent() : nullptr)
        ui->displayMessage(text);
}

void GmshShapeMap::registerShape(EntityGeometry& shape, const gmsh::DimTags& pairs)
{
    m_nameToDimTags[shape.getName()] = pairs;
    m_nameToShape[shape.getName()] = &shape;
    assignVolume(shape, pairs);
}

const gmsh::DimTags& GmshShapeMap::getDimTags(const EntityGeometry& shape)
{
    // Looking up an unregistered name leaves an empty entry in the map, which is why the loops
    // over this map skip empty pairs.
    return m_nameToDimTags[shape.getName()];
}

// Records which surfaces bound the shape's volume: the pairs (3,5), (2,1), (2,2) give volume 5 the
// surfaces 1 and 2.
void GmshShapeMap::assignVolume(const EntityGeometry& shape, const gmsh::DimTags& pairs)
{
    constexpr char prefix[] = "ERROR: Topology error - no volume coud be built for shape (";
    int volume = 0;
    gmsh::DimTags surfaces;
    for (const auto& [dimension, tag] : pairs) {
        if (dimension == 2) {
            surfaces.emplace_back(dimension, tag);
        } else if (dimension == 3) {
            // The same volume tag may occur twice; a second, different tag ends the search and
            // leaves the shape without an entry.
            if (volume != 0 && volume != tag) {
                displayMessage(std::string(prefix) +
                               "multiple volume tags found, try healing the shape): " + shape.getName() + "\n");
                return;
            }
            volume = tag;
        }
    }
    // When another shape already holds the volume tag, emplace keeps that shape's surfaces and the
    // clash is only displayed.
    if (volume == 0)
        displayMessage(std::string(prefix) + "no volume found, try healing the shape): " + shape.getName() + "\n");
    else if (!m_volumeToSurfaces.emplace(volume, std::move(surfaces)).second)
        displayMessage(std::string(prefix) + "multiple volumes found, try healing the shape): " + shape.getName() +
                       "\n");
}

void GmshShapeMap::createPhysicalGroups(const EntityMeshTet& mesh, const std::list<EntityGeometry*>& shapes,
                                        FaceAnnotationMap& annotations)
{
    const std::string prefix = mesh.getName() + "/Geometry/";
    std::vector<int> boundary;
    std::map<std::string, std::vector<int>> annotated;

    for (EntityGeometry* shape : shapes) {
        // With the prefix "M/Geometry/", the name "M/Geometry/Box" gives "Box". The min keeps
        // substr from throwing when a name is shorter than the prefix.
        const std::string relative = shape->getName().substr(std::min(prefix.size(), shape->getName().size()));
        std::vector<int> volumes;
        std::vector<int> surfaces;
        for (const auto& [dimension, tag] : getDimTags(*shape)) {
            if (dimension == 3)
                volumes.push_back(tag);
        }
        gmsh::setPhysicalName(3, gmsh::addPhysicalGroup(3, volumes), "*" + relative);

        for (const auto& [dimension, tag] : getDimTags(*shape)) {
            if (dimension != 2)
                continue;
            const std::list<EntityFaceAnnotation*> marks = annotations.getAnnotations(tag);
            // A surface with several annotations joins the group of each one.
            for (EntityFaceAnnotation* mark : marks)
                annotated[mark->getName()].push_back(tag);
            // A surface with two volumes above it lies between shapes, so it is not outer
            // boundary. An annotated surface is left out as well and is found through its "%"
            // group.
            if (marks.empty() && gmsh::getUpwardAdjacencies(2, tag).size() < 2)
                boundary.push_back(tag);
            surfaces.push_back(tag);
        }
        if (!surfaces.empty())
            gmsh::setPhysicalName(2, gmsh::addPhysicalGroup(2, surfaces), "#" + relative);
    }
    if (!boundary.empty())
        gmsh::setPhysicalName(2, gmsh::addPhysicalGroup(2, boundary), "$BOUNDARY");
    for (const auto& [name, surfaces] : annotated)
        gmsh::setPhysicalName(2, gmsh::addPhysicalGroup(2, surfaces), "%" + name);
}

bool GmshShapeMap::isBackground(const std::string& slashedRelativeName)
{
    // The search starts behind the leading slash: "/Background/2" is cut to "/Background", while
    // "/Background2" stays whole and does not match.
    const size_t slash = slashedRelativeName.find('/', 1);
    return slashedRelativeName.substr(0, slash) == "/Background";
}

std::string GmshShapeMap::findFaults(GmshMeshConverter& converter, GmshLogMonitor& log, const EntityMeshTet& mesh)
{
    // No slash at the end here, so the relative name keeps its own: "M/Geometry/Box" becomes
    // "/Box" and the item "M/Mesh/Box".
    const std::string geometryPrefix = mesh.getName() + "/Geometry";
    std::string withoutTets;
    std::string faults;
    for (const auto& [name, pairs] : m_nameToDimTags) {
        if (pairs.empty())
            continue;
        // The first pair is read as the volume, so registered pairs must begin with it.
        const int volume = pairs.front().second;
        const std::string relative = name.substr(std::min(geometryPrefix.size(), name.size()));
        const std::string itemName = mesh.getName() + "/Mesh" + relative;
        if (const std::string surfaces = converter.storeErrorSurfaces(itemName, m_volumeToSurfaces[volume], log);
            !surfaces.empty())
            faults += "ERROR: Invalid face mesh for shape: " + itemName + " (" + surfaces + ")\n";
        // The converter reads a volume's tetrahedra only from one block of one element type.
        const std::vector<gmsh::ElementBlock> blocks = gmsh::getElements(3, volume);
        if (blocks.size() != 1 || blocks.front().tags.empty() || gmsh::getNodesPerElement(blocks.front().type) <= 0)
            withoutTets +=
                (withoutTets.empty() ? "" : ", ") + name.substr(std::min(mesh.getName().size() + 1, name.size()));
    }
    if (!withoutTets.empty())
        faults += "ERROR: gmsh made no tetrahedra in " + withoutTets + "; no mesh was stored.\n";
    return faults;
}

void GmshShapeMap::storeVolumes(GmshMeshConverter& converter, FaceAnnotationMap& annotations, const EntityMeshTet& mesh,
                                const std::string& materialsFolder, UID materialsFolderID)
{
    // One table serves all shapes, and its extra slot makes the node count itself a valid index.
    std::vector<std::vector<size_t>> tetsAroundNodes(converter.getNodeCount() + 1);
    const std::string geometryPrefix = mesh.getName() + "/Geometry";
    for (const auto& [name, pairs] : m_nameToDimTags) {
        if (pairs.empty())
            continue;
        const int volume = pairs.front().second;
        const std::string relative = name.substr(std::min(geometryPrefix.size(), name.size()));
        // Only registration adds non-empty pairs, and it sets the shape pointer under the same
        // name, so the pointer looked up here exists.
        converter.storeMeshItem(mesh.getName() + "/Mesh" + relative, *m_nameToShape[name], volume,
                                m_volumeToSurfaces[volume], isBackground(relative), tetsAroundNodes, materialsFolder,
                                materialsFolderID, annotations);
    }
}

} // namespace bv::tetMesher
