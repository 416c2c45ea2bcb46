/*
 * Runs the fixed sequence by which a settings container reacts to its properties.
 */
#include "BVModelEntities/Solvers/SettingsContainer.h"

bool SettingsContainer::updateFromProperties()
{
    setModified();
    const bool changed = adaptProperties();
    // Follows adaptProperties, so that marks set while adapting are cleared too.
    getProperties().forceResetUpdateForAllProperties();
    return changed;
}
