/*
 * Defines the properties of a material and keeps them in step with its type. A new material is
 * volumetric and shows its constants; a later change of type goes through applyType, which adjusts
 * their visibility and the mesh priority. The update flags of the properties tell what has
 * changed, so updateFromProperties evaluates the flag of the type before it clears them.
 */
#include "BVModelEntities/Setup/EntityMaterial.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

BV_REGISTER_ENTITY(EntityMaterial);

EntityMaterial::EntityMaterial(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcons("Default/MaterialVisible", "Default/MaterialHidden");
}

void EntityMaterial::createProperties()
{
    const PropertyDefiner general(getProperties(), "General", "Material Types");
    general.addSelection(typeProperty, {volumetricType, perfectConductorType}, volumetricType);
    general.addDouble(meshPriorityProperty, 0.0);

    const PropertyDefiner electromagnetic = general.inGroup("Electromagnetic");
    // A relative permittivity or permeability of 0 or below gives no field, or one that grows without end.
    electromagnetic.addDoubleAbove(permittivityProperty, 1.0, 0.0);
    electromagnetic.addDoubleAbove(permeabilityProperty, 1.0, 0.0);
    // A negative conductivity would be a source of energy.
    electromagnetic.addDouble(conductivityProperty, 0.0, 0.0, std::numeric_limits<double>::max());

    getProperties().forceResetUpdateForAllProperties();
}

bool EntityMaterial::updateFromProperties()
{
    setModified();

    const auto* type = getProperties().getProperty<EntityPropertiesSelection>(typeProperty);
    // Without the check of the flag, an edit of another property would also apply the type again
    // and overwrite the mesh priority, for example turning a 50 entered by the user back into 0.
    const bool changed = type && type->needsUpdate() && applyType(type->getValue());

    // Runs after applyType, so that the flag of the mesh priority is down at the end even if
    // setting its value has raised it.
    for (const char* name :
         {typeProperty, meshPriorityProperty, permittivityProperty, permeabilityProperty, conductivityProperty}) {
        if (EntityPropertiesBase* property = getProperties().getProperty(name))
            property->resetNeedsUpdate();
    }
    getProperties().checkWhetherUpdateNecessary();
    return changed;
}

// Returns whether the mesh priority was set, which updateFromProperties passes on. An unknown type
// changes nothing. The constants are only hidden for "PEC" and not reset, so they reappear with
// their values when the type goes back to "Volumetric".
bool EntityMaterial::applyType(const std::string& type)
{
    const bool isVolumetric = type == volumetricType;
    if (!isVolumetric && type != perfectConductorType)
        return false;

    for (const char* name : {permittivityProperty, permeabilityProperty, conductivityProperty}) {
        if (auto* constant = getProperties().getProperty<EntityPropertiesDouble>(name))
            constant->setVisible(isVolumetric);
    }

    // Where bodies overlap, the conductor is the one that is meshed.
    auto* priority = getProperties().getProperty<EntityPropertiesDouble>(meshPriorityProperty);
    if (priority)
        priority->setValue(isVolumetric ? 0.0 : 100.0);
    return priority != nullptr;
}

void EntityMaterial::addVisualizationItem(bool)
{
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddContainer);
    sendToViewer(message);
}
