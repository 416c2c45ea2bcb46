/*
 * Turns pairs of mesh item and material name into the volume records kept for the model
 * description. The named materials are loaded first, then the pairs are visited in order, and each
 * item gets a cleaned, unique name and its constants. The names already given stay in
 * usedVolumeNames between calls, so the order of the items decides which of two equal names gets a
 * suffix.
 */
#include "PhreecRunnerService/Export/PHREECMeshExport.h"

#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Setup/EntityMaterial.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"

#include <memory>

namespace bv::phreec {

void PHREECMeshExport::buildVolumeMaterials(const std::string& meshName,
                                            const std::list<std::pair<std::string, std::string>>& materialPairs,
                                            std::vector<std::string>& volumeNames)
{
    // A set, so that a material shared by several volumes is requested and read once.
    std::set<std::string> names;
    for (const auto& pair : materialPairs)
        names.insert(pair.second);
    std::list<EntityInformation> found;
    ModelServiceAPI::getEntityInformation(std::list<std::string>(names.begin(), names.end()), found);
    EntityVersions versions;
    for (const EntityInformation& information : found)
        versions.emplace_back(information.getEntityID(), information.getEntityVersion());
    // Has to come before the loop below, which reads the same entities one at a time.
    DataBase::instance().prefetchDocumentsFromStorage(versions);
    std::map<std::string, std::unique_ptr<EntityMaterial>> materials;
    for (const EntityInformation& information : found) {
        std::unique_ptr<EntityBase> entity =
            EntityAPI::readEntityFromEntityIDandVersion(information.getEntityID(), information.getEntityVersion());
        if (auto* material = dynamic_cast<EntityMaterial*>(entity.get())) {
            // Ownership moves to the map, and without the release two pointers would delete the
            // same object. An entity of another type stays in `entity` and is destroyed with it,
            // so its volumes are treated as having no material.
            entity.release();
            materials[information.getEntityName()].reset(material);
        }
    }
    for (const auto& [item, materialName] : materialPairs) {
        const auto material = materials.find(materialName);
        VolumeMaterial volume =
            makeVolumeMaterial(meshName, item, material != materials.end() ? material->second.get() : nullptr);
        // The name and the record are appended together, one of each per pair, even when the
        // material was not found.
        volumeNames.push_back(volume.name);
        volumeMaterials.push_back(std::move(volume));
    }
}

VolumeMaterial PHREECMeshExport::makeVolumeMaterial(const std::string& meshName, const std::string& itemName,
                                                    const EntityMaterial* material)
{
    const std::string prefix = meshName + "/Mesh/";
    // With mesh "M1", the item "M1/Mesh/Coil 1" gives "Coil 1" here and "Coil_1" after the loop.
    std::string base = itemName.starts_with(prefix) ? itemName.substr(prefix.size()) : itemName;
    for (char& c : base) {
        if (c == ' ')
            c = '_';
        else if (c == '=')
            c = '-';
    }
    base = cleanName(base);
    std::string name = base;
    // Tested after cleaning, because different items such as "Coil 1" and "Coil_1" can end up
    // alike. The second becomes "Coil_1_1", a third "Coil_1_2".
    for (int w = 1; usedVolumeNames.contains(name); ++w)
        name = base + "_" + std::to_string(w);
    usedVolumeNames.insert(name);

    VolumeMaterial volume{name, 1.0, 1.0, 0.0};
    if (material) {
        const auto value = [&](const char* property, double fallback) {
            const auto* found = material->getProperties().getProperty<EntityPropertiesDouble>(property);
            return found ? found->getValue() : fallback;
        };
        volume.permittivity = value("Permittivity (relative)", 1.0);
        volume.permeability = value("Permeability (relative)", 1.0);
        volume.conductivity = value("Conductivity", 0.0);
        return volume;
    }
    const std::string background = meshName + "/Mesh/Background";
    // The slash keeps an item such as "Background2" from counting as background; it gets the
    // conductor's value.
    if (!(itemName == background || itemName.starts_with(background + "/")))
        volume.conductivity = 5.0e7;
    return volume;
}

} // namespace bv::phreec
