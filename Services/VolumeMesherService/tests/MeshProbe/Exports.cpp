#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Annotations/EntityAnnotation.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetItem.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"

#include <cmath>

namespace meshProbe {

using namespace bv;

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("MeshProbe")
    {
        connectAction("Probe.Mesh", this, &Application::readMesh);
        connectAction("Probe.Annotation", this, &Application::readAnnotation);
    }

private:
    /// The stored annotation "Name": its points and the number of its triangles. The annotation names its data by
    /// ID alone, whose version the model knows.
    std::string readAnnotation(JsonDocument& request)
    {
        EntityInformation information;
        if (!ModelServiceAPI::getEntityInformation(json::getString(request, "Name"), information))
            throw std::runtime_error("No such annotation");
        const auto document =
            DataBase::instance().getDocument(information.getEntityID(), information.getEntityVersion());
        if (!document)
            throw std::runtime_error("The annotation is not stored");
        std::list<EntityInformation> stored;
        ModelServiceAPI::getEntityInformation(UIDList{(*document)["DataID"].getUInt64()}, stored);
        if (stored.empty())
            throw std::runtime_error("The model does not know the annotation's data");
        const auto data = EntityAPI::require<EntityAnnotationData>(stored.front());
        std::vector<double> points;
        for (const auto& point : data->getPoints())
            points.insert(points.end(), point.begin(), point.end());
        JsonDocument reply;
        reply.add("Points", points).add("Triangles", data->getTriangleP1().size());
        reply.add("Hidden", (*document)["initiallyHidden"].getOr(false));
        return reply.toJson();
    }

    /// The stored mesh "Name": its valid flag, dependencies, the ID of the data that it refers to (none before it
    /// has data) and of the data that the model holds below it, for each item the volume of its tetrahedra, their
    /// number and its signed faces; and the stored gmsh file.
    std::string readMesh(JsonDocument& request)
    {
        const std::string name = json::getString(request, "Name");
        EntityInformation information;
        if (!ModelServiceAPI::getEntityInformation(name, information))
            throw std::runtime_error("No such mesh");
        const auto mesh = EntityAPI::require<EntityMeshTet>(information);
        EntityVersions inputs, outputs;
        mesh->getInputDependency(inputs);
        mesh->getOutputDependency(outputs);

        JsonDocument reply;
        reply.add("Valid", mesh->getMeshValid()).add("Inputs", inputs.size()).add("Outputs", outputs.size());
        reply.add("Version", information.getEntityVersion());
        // The mesh refers to its data by ID alone; the model knows the version.
        if (mesh->getMeshDataStorageId() != invalidUID)
            reply.add("DataID", mesh->getMeshDataStorageId());
        EntityInformation dataInformation;
        if (!ModelServiceAPI::getEntityInformation(name + "/Mesh", dataInformation))
            return reply.toJson();
        reply.add("DataEntity", dataInformation.getEntityID());
        const auto data = EntityAPI::require<EntityMeshTetData>(dataInformation);
        std::list<EntityInformation> children;
        ModelServiceAPI::getEntityChildInformation(name + "/Mesh", children, true);
        JsonDocument items;
        for (const EntityInformation& child : children) {
            std::unique_ptr<EntityMeshTetItem> item = EntityAPI::read<EntityMeshTetItem>(child);
            if (!item)
                continue;
            EntityMeshTetItemDataTets& tets = item->loadTets();
            double volume = 0;
            for (size_t t = 0; t < tets.getNumberTets(); ++t) {
                double p[4][3];
                for (int k = 0; k < 4; ++k)
                    data->getNodeCoords(tets.getTetNode(t, k), p[k]);
                double e[3][3];
                for (int k = 0; k < 3; ++k)
                    for (int c = 0; c < 3; ++c)
                        e[k][c] = p[k + 1][c] - p[0][c];
                // A sixth of the triple product of the edges from the first corner.
                volume += std::abs(e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
                                   e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
                                   e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0])) /
                          6;
            }
            JsonDocument description;
            description.add("Volume", volume).add("Tets", tets.getNumberTets()).add("Faces", item->getFaceIds());
            items.add(child.getEntityName().substr(name.size() + 6), description);
        }
        reply.add("Items", items);
        if (data->getGmshDataStorageId() != invalidUID) {
            EntityInformation file;
            if (ModelServiceAPI::getEntityInformation(data->getGmshDataStorageId(), file)) {
                const auto binary = EntityAPI::require<EntityBinaryData>(file);
                reply.add("Msh", std::string(binary->getData().begin(), binary->getData().end()));
            }
        }
        return reply.toJson();
    }
};

} // namespace meshProbe

BV_DEFINE_FOUNDATION_EXPORTS(meshProbe::Application)
