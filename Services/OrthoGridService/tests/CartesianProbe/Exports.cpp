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
    /// The stored mesh "Name": whether it is valid, its line counts, and the volume that each item's faces enclose.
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
            const auto item = EntityAPI::read<EntityMeshCartesianItem>(child);
            if (!item)
                continue;
            // By the divergence theorem over the faces normal to z.
            double volume = 0;
            for (const int surface : item->getFaceIds()) {
                const EntityMeshCartesianFace* face = faces->getFace(std::abs(surface));
                if (!face)
                    throw std::runtime_error("A face of " + child.getEntityName() + " is missing");
                for (size_t index = 0; index < face->getNumberCellFaces(2); ++index) {
                    const int64_t signedFace = face->getCellFace(2, index);
                    const auto node = static_cast<size_t>(std::llabs(signedFace));
                    const size_t i = node % nx, j = (node / nx) % ny, k = node / (nx * ny);
                    const double area = (x.at(i + 1) - x.at(i)) * (y.at(j + 1) - y.at(j));
                    const double sign = (surface > 0 ? 1 : -1) * (signedFace > 0 ? 1 : -1);
                    volume += sign * z.at(k) * area;
                }
            }
            items.push_back(child.getEntityName());
            volumes.push_back(volume);
        }
        reply.add("Stored", true)
            .add("Lines", std::vector<uint64_t>{nx, ny, z.size()})
            .add("Items", items)
            .add("Volumes", volumes);
        return reply.toJson();
    }
};

} // namespace cartesianProbe

BV_DEFINE_FOUNDATION_EXPORTS(cartesianProbe::Application)
