/*
 * Registers the MDF file entity with the entity factory and gives each new one its icon in the
 * tree.
 */
#include "BVModelEntities/Measurements/EntityMDFFile.h"

#include "BVModelEntities/Entity/EntityFactory.h"

namespace bv {

BV_REGISTER_ENTITY(EntityMDFFile);

EntityMDFFile::EntityMDFFile(UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : MeasurementEntity(id, parent, observer, modelState)
{
    setDefaultIcon("Tree/MDFFile");
}

} // namespace bv
