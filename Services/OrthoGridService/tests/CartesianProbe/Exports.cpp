/*
 * Answers one action, "Probe.Mesh", with a JSON description of a stored Cartesian mesh, so that a
 * test can compare the mesh with known geometry. The request names the mesh; measure reads that
 * entity, then the data entity below it at "/Mesh", and takes the volume enclosed by the faces of
 * the items found there. Items with polygon faces go through polygonVolume, while the others are
 * summed from grid cell faces along three axes that have to agree. No state is kept between
 * requests, and failures leave as exceptions.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesian.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianItem.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"

#include <cstdlib>

namespace cartesianProbe {

using namespace bv;

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("CartesianProbe") { connectAction("Probe.Mesh", this, &Application::measure); }

private:
    /// For conformal faces: the polygons' corners run so that their normal points from the first shape to the second.
    static double polygonVolume(const EntityMeshCartesianItem& item, EntityMeshCartesianFaceList& faces,
                                const EntityMeshCartesianNodes& nodes)
    {
        // Sums the signed tetrahedra spanned by the origin and the face triangles, which gives the
        // enclosed volume when the faces close. For the unit cube at the origin, the face x = 1
        // gives (1 + 1) / 6 = 1/3, as do y = 1 and z = 1, and the three faces through the origin
        // give 0, so the sum is 1.
        double volume = 0;
        for (const int surface : item.getFaceIds()) {
            // The sign of the ID tells on which side of the face the item lies; the face itself is
            // looked up by the absolute value.
            const EntityMeshCartesianFace* face = faces.getFace(std::abs(surface));
            for (size_t index = 0; face && index < face->getNumberCellFaces(); ++index) {
                const std::array<int64_t, 4> corners = face->getCellFacePoints(index);
                double p[4][3];
                for (int corner = 0; corner < 4; ++corner)
                    nodes.getNodeCoords(static_cast<size_t>(corners[corner]), p[corner]);
                const auto triple = [](const double* a, const double* b, const double* c) {
                    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                           a[2] * (b[0] * c[1] - b[1] * c[0]);
                };
                // The quadrilateral is split along the diagonal from corner 0 to corner 2. A
                // negative ID turns the normal round, so that it points out of this item as well.
                volume += (surface > 0 ? 1 : -1) * (triple(p[0], p[1], p[2]) + triple(p[0], p[2], p[3])) / 6;
            }
        }
        return volume;
    }

    /// The stored mesh "Name": whether it is valid, its line counts, and the volume that each item's faces enclose,
    /// which must agree when measured along x, y and z.
    std::string measure(JsonDocument& request)
    {
        const std::string name = json::getString(request, "Name");
        EntityInformation meshInfo;
        if (!ModelServiceAPI::getEntityInformation(name, meshInfo))
            throw std::runtime_error("No such mesh");
        const auto mesh = EntityAPI::require<EntityMeshCartesian>(meshInfo);
        EntityVersions inputs;
        mesh->getInputDependency(inputs);
        JsonDocument reply;
        reply.add("Valid", mesh->getMeshValid()).add("Inputs", static_cast<uint64_t>(inputs.size()));

        EntityInformation dataInfo;
        // A mesh entity without its data is a normal answer, not an error: the reply then ends
        // with Stored = false and has no lines or volumes.
        if (!ModelServiceAPI::getEntityInformation(name + "/Mesh", dataInfo)) {
            reply.add("Stored", false);
            return reply.toJson();
        }
        const auto data = EntityAPI::require<EntityMeshCartesianData>(dataInfo);
        const auto& x = data->getMeshLines(0);
        const auto& y = data->getMeshLines(1);
        const auto& z = data->getMeshLines(2);
        const size_t nx = x.size(), ny = y.size();
        EntityMeshCartesianFaceList* faces = data->getMeshFaces();

        std::vector<std::string> items;
        std::vector<double> volumes;
        ModelServiceAPI::Entities children;
        ModelServiceAPI::getEntityChildInformation(name + "/Mesh", children, false);
        for (const EntityInformation& child : children) {
            // Children that cannot be read as mesh items are passed over.
            const auto item = EntityAPI::read<EntityMeshCartesianItem>(child);
            if (!item)
                continue;
            // By the divergence theorem over the faces normal to z.
            if (item->getNumberFaces() > 0) {
                // The first face decides for the whole item whether its faces are measured as
                // polygons or as grid cell faces.
                const EntityMeshCartesianFace* first = faces->getFace(std::abs(item->getFaceId(0)));
                if (first && first->getType() == EntityMeshCartesianFace::POINTS) {
                    items.push_back(child.getEntityName());
                    volumes.push_back(polygonVolume(*item, *faces, *data->getMeshNodes()));
                    continue;
                }
            }
            // Once for each direction, which must agree.
            std::vector<double> byDirection(3, 0.0);
            const std::vector<double>* lines[] = {&x, &y, &z};
            for (const int surface : item->getFaceIds()) {
                const EntityMeshCartesianFace* face = faces->getFace(std::abs(surface));
                if (!face)
                    throw std::runtime_error("A face of " + child.getEntityName() + " is missing");
                for (int d = 0; d < 3; ++d) {
                    // The two axes that span the face: y and z for d = 0, z and x for d = 1, x and
                    // y for d = 2.
                    const int u = (d + 1) % 3, v = (d + 2) % 3;
                    for (size_t index = 0; index < face->getNumberCellFaces(d); ++index) {
                        const int64_t signedFace = face->getCellFace(d, index);
                        const auto node = static_cast<size_t>(std::llabs(signedFace));
                        // Splits the node number into line indices, x running fastest. With nx = 4
                        // and ny = 3, node 17 gives 17 % 4 = 1, (17 / 4) % 3 = 1 and 17 / 12 = 1.
                        const size_t at[] = {node % nx, (node / nx) % ny, node / (nx * ny)};
                        const auto& lu = *lines[u];
                        const auto& lv = *lines[v];
                        // The cell face reaches from its node to the next line in u and v; at()
                        // throws if there is no such line.
                        const double area = (lu.at(at[u] + 1) - lu.at(at[u])) * (lv.at(at[v] + 1) - lv.at(at[v]));
                        // The face at node 0 lies on a lower boundary and always has its first shape below: +0.
                        const double sign = (surface > 0 ? 1 : -1) * (signedFace >= 0 ? 1 : -1);
                        // Position times signed area: a box from z = 2 to z = 5 with a base of 4
                        // gives 5 * 4 - 2 * 4 = 12.
                        byDirection[static_cast<size_t>(d)] += sign * lines[d]->at(at[d]) * area;
                    }
                }
            }
            // The tolerance is relative for large volumes and about 1e-9 absolute near zero, so
            // that tiny items do not fail on rounding.
            if (std::abs(byDirection[0] - byDirection[2]) > 1e-9 * (1 + std::abs(byDirection[2])) ||
                std::abs(byDirection[1] - byDirection[2]) > 1e-9 * (1 + std::abs(byDirection[2])))
                throw std::runtime_error("The faces of " + child.getEntityName() + " do not close");
            const double volume = byDirection[2];
            items.push_back(child.getEntityName());
            volumes.push_back(volume);
        }
        // Items and Volumes run in parallel: entry i of one belongs to entry i of the other.
        reply.add("Stored", true)
            .add("Lines", std::vector<uint64_t>{nx, ny, z.size()})
            .add("X", x)
            .add("Y", y)
            .add("Z", z)
            .add("Items", items)
            .add("Volumes", volumes);
        return reply.toJson();
    }
};

} // namespace cartesianProbe

BV_DEFINE_FOUNDATION_EXPORTS(cartesianProbe::Application)
