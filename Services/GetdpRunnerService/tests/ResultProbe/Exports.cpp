#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMesh.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMeshData.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/Visualisations/EntityVis2D3D.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"

namespace resultProbe {

using namespace bv;

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("ResultProbe") { connectAction("Probe.Result", this, &Application::readResult); }

private:
    /// The visualisation "Name" with its unit and the result that it shows: "Points" (x, y, z of each node),
    /// "Cells" (node indices), and "PointScalars", "CellScalars" and "CellVectors" where stored.
    std::string readResult(JsonDocument& request)
    {
        const std::string name = json::getString(request, "Name");
        EntityInformation information;
        if (!ModelServiceAPI::getEntityInformation(name, information))
            throw std::runtime_error("No such result");
        const auto visualisation = EntityAPI::require<EntityVis2D3D>(information);
        auto mesh = EntityAPI::require<EntityResultUnstructuredMesh>(visualisation->getMeshID(),
                                                                     visualisation->getMeshVersion());
        auto data = EntityAPI::require<EntityResultUnstructuredMeshData>(visualisation->getSourceID(),
                                                                         visualisation->getSourceVersion());
        std::vector<double> x, y, z;
        mesh->GetPointCoordData(x, y, z);
        uint64_t cellCount = 0;
        std::vector<int32_t> cellData;
        mesh->GetCellData(cellCount, cellData);

        JsonDocument reply;
        reply.add("Unit", visualisation->getUnit()).add("Class", information.getEntityType());
        std::vector<double> points;
        for (size_t n = 0; n < x.size(); ++n)
            points.insert(points.end(), {x[n], y[n], z[n]});
        reply.add("Points", points);
        std::vector<int32_t> cells;
        for (size_t at = 0; at < cellData.size(); at += cellData[at] + 2)
            cells.insert(cells.end(), cellData.begin() + at + 1, cellData.begin() + at + 1 + cellData[at]);
        reply.add("Cells", cells);
        const EntityResultUnstructuredMeshData::Values values = data->getData();
        const auto add = [&](const char* key, const std::vector<float>& part) {
            reply.add(key, std::vector<double>(part.begin(), part.end()));
        };
        add("PointScalars", values.pointScalar);
        add("CellScalars", values.cellScalar);
        add("CellVectors", values.cellVector);
        return reply.toJson();
    }
};

} // namespace resultProbe

BV_DEFINE_FOUNDATION_EXPORTS(resultProbe::Application)
