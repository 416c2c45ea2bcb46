/*
 * Sets up and refreshes the settings of a result view by handing the entity to its plane, scaling
 * and display bundles in turn.
 */
#include "BVModelEntities/Visualisations/EntityResult3D.h"

#include "BVModelEntities/Entity/EntityFactory.h"

BV_REGISTER_ENTITY(EntityResult3D);

void EntityResult3D::createProperties()
{
    m_plane.setProperties(this);
    m_scaling.setProperties(this);
    m_display.setProperties(this);
    updatePropertyVisibilities();
    getProperties().forceResetUpdateForAllProperties();
}

bool EntityResult3D::updatePropertyVisibilities()
{
    bool changed = m_plane.updatePropertyVisibility(this);
    // `|=` does not short-circuit, so this bundle and the next still run when an earlier one has
    // reported a change.
    changed |= m_scaling.updatePropertyVisibility(this);
    changed |= m_display.updatePropertyVisibility(this);
    return changed;
}
