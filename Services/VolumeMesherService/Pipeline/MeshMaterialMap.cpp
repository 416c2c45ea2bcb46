/*
 * Collects the material names used by the shapes of a run and by its bounding sphere, then loads
 * the matching entities and keeps them by name. loadMaterials fills the map that getMaterial
 * reads, so it has to run first. A material that cannot be resolved is thrown as text, whereas an
 * absent model component is thrown as a std::runtime_error, so a caller must handle both kinds.
 */
#include "VolumeMesherService/Pipeline/MeshMaterialMap.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Setup/EntityMaterial.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Pipeline/TetMeshSettings.h"

namespace bv::tetMesher {

MeshMaterialMap::MeshMaterialMap(Application* application) : m_application(application)
{}
MeshMaterialMap::~MeshMaterialMap() = default;

void MeshMaterialMap::loadMaterials(const std::list<EntityGeometry*>& shapes, const TetMeshSettings& settings,
                                    EntityVersions& inputs)
{
    components::ModelComponent* const model = m_application->getModelComponent();
    if (!model)
        throw std::runtime_error("Model is not connected");
    model->loadMaterialInformation();

    std::list<std::string> names;
    for (EntityGeometry* shape : shapes) {
        const auto* const material = shape->getProperties().getProperty<EntityPropertiesEntityList>("Material");
        // A shape without the property adds no name and raises no error; only a property whose
        // material name comes back empty stops the run.
        if (!material)
            continue;
        std::string name = model->getCurrentMaterialName(material);
        if (name.empty())
            throw "ERROR: No valid material defined for shape: " + shape->getName() + "\n\n";
        names.push_back(std::move(name));
    }
    // Radius 0 means no sphere, so its material is then neither looked up nor recorded as an
    // input.
    if (settings.boundingSphereRadius > 0 && settings.boundingSphereMaterial) {
        std::string name = model->getCurrentMaterialName(settings.boundingSphereMaterial);
        if (name.empty())
            throw std::string("ERROR: No valid material defined for background sphere\n\n");
        names.push_back(std::move(name));
    }
    if (names.empty())
        return;

    std::list<EntityInformation> found;
    ModelServiceAPI::getEntityInformation(names, found);
    m_application->prefetchDocumentsFromStorage(found);
    for (const EntityInformation& information : found) {
        std::unique_ptr<EntityBase> entity =
            EntityAPI::readEntityFromEntityIDandVersion(information.getEntityID(), information.getEntityVersion());
        // Recording the exact version read is what lets a later comparison of inputs notice a
        // changed material.
        inputs.emplace_back(information.getEntityID(), information.getEntityVersion());
        auto* const material = dynamic_cast<EntityMaterial*>(entity.get());
        if (!material)
            throw "ERROR: Unable to load material: " + information.getEntityName() + "\n\n";
        // The cast pointer and entity refer to the same object, so entity must let go before the
        // map takes ownership, or it would be deleted twice.
        entity.release();
        m_materials[information.getEntityName()].reset(material);
    }
}

// The map keeps ownership: the pointer is valid only while this object lives and the entry is not
// replaced.
EntityMaterial* MeshMaterialMap::getMaterial(const std::string& name) const
{
    const auto found = m_materials.find(name);
    return found != m_materials.end() ? found->second.get() : nullptr;
}

} // namespace bv::tetMesher
