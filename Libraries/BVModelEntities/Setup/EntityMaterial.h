#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <string>

/// One material of the model. Services read its values from the properties that are named here.
class BV_MODEL_ENTITIES_EXPORT EntityMaterial : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityMaterial);

    static constexpr char typeProperty[] = "Material type";
    static constexpr char volumetricType[] = "Volumetric";
    static constexpr char perfectConductorType[] = "PEC";
    static constexpr char meshPriorityProperty[] = "Mesh priority";
    static constexpr char permittivityProperty[] = "Permittivity (relative)";
    static constexpr char permeabilityProperty[] = "Permeability (relative)";
    static constexpr char conductivityProperty[] = "Conductivity";

    explicit EntityMaterial(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                            ModelState* modelState = nullptr);

    void createProperties();
    /// A new type sets the mesh priority, and shows or hides the electromagnetic constants.
    bool updateFromProperties() override;

    void addVisualizationNodes() override { addVisualizationItem(getInitiallyHidden()); }
    void addVisualizationItem(bool isHidden);

private:
    bool applyType(const std::string& type);
};
