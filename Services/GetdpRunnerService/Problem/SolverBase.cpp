/*
 * Holds the model data that a solver run works on, and tells from the kept material properties
 * whether a material is a perfect conductor.
 */
#include "GetdpRunnerService/Problem/SolverBase.h"

#include "BVModelEntities/Properties/EntityPropertiesSelection.h"

namespace bv::getdp {

void SolverBase::setData(EntityBase* solver, const std::string& meshData,
                         const std::map<UID, EntityInformation>& itemInfo,
                         const std::map<UID, EntityProperties>& itemProperties,
                         const std::map<std::string, uint64_t>& regionNames,
                         const std::map<std::string, EntityProperties>& materials)
{
    // Only the pointer is kept here, so the entity must outlive its use by the run.
    solverEntity = solver;
    meshDataName = meshData;
    meshItemInfo = itemInfo;
    meshItemProperties = itemProperties;
    physicalNames = regionNames;
    materialProperties = materials;
}

bool SolverBase::isPECMaterial(const std::string& material) const
{
    const auto found = materialProperties.find(material);
    // A lookup with find leaves the map unchanged, where operator[] would add unknown names.
    if (found == materialProperties.end())
        return false;
    const auto* type = found->second.getProperty<EntityPropertiesSelection>("Material type");
    return type && type->getValue() == "PEC";
}

} // namespace bv::getdp
