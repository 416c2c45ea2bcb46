#include "SiteSessionService/Site/SessionTypes.h"

#include "BVCommunication/Actions/Service.h"

namespace bv::siteSession {

MandatoryServices getDefaultMandatoryServices()
{
    const std::pair<const char*, std::list<const char*>> servicesAfterTheModel[] = {
        {"Development",
         {"PhreecRunnerService", "GeometryModelerService", "VisualDataService", "OrthoGridService",
          "VolumeMesherService", "DatasetImportService", "GetdpRunnerService", "DebugService", "ScriptHostService",
          "PipelineService", "CircuitSolverService", "CstLinkService", "SpiceLinkService", "FdtdSolverService"}},
        {"Hierarchical", {"ProjectTreeService"}},
        {"File Management", {"FileProjectService"}},
        {"3D Simulation",
         {"PipelineService", "PhreecRunnerService", "GeometryModelerService", "VisualDataService", "OrthoGridService",
          "VolumeMesherService", "GetdpRunnerService", "FdtdSolverService"}},
        {"Data Pipeline", {"PipelineService", "ScriptHostService", "DatasetImportService"}},
        {"CST Studio Suite", {"CstLinkService"}},
        {"LT Spice", {"SpiceLinkService"}},
        {"Pyrit",
         {"PipelineService", "GeometryModelerService", "VisualDataService", "VolumeMesherService",
          "PyritRunnerService"}},
        {"Circuit Simulation", {"CircuitSolverService"}}};

    MandatoryServices table;
    for (const auto& [sessionType, names] : servicesAfterTheModel) {
        std::list<ServiceBase>& services = table[sessionType];
        services.emplace_back(serviceNames::Model, serviceNames::Model);
        for (const char* name : names)
            services.emplace_back(name, name);
    }
    return table;
}

} // namespace bv::siteSession
