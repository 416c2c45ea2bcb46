/*
 * Registers six field visualisations with the entity factory, and hands the list of times to the
 * bundle of the time-dependent one, whose entity then counts as modified.
 */
#include "BVModelEntities/Visualisations/FieldVisualisations.h"

#include "BVModelEntities/Entity/EntityFactory.h"

BV_REGISTER_ENTITY(EntityVisUnstructuredScalarSurface);
BV_REGISTER_ENTITY(EntityVisUnstructuredScalarVolume);
BV_REGISTER_ENTITY(EntityVisUnstructuredVectorSurface);
BV_REGISTER_ENTITY(EntityVisUnstructuredVectorVolume);
BV_REGISTER_ENTITY(EntityVisVtkVectorVolumeComplex);
BV_REGISTER_ENTITY(EntityVisVtkVectorVolumeTime);

void EntityVisVtkVectorVolumeTime::setTimeList(const std::list<double>& times)
{
    m_kind.setTimeList(this, times);
    setModified();
}
