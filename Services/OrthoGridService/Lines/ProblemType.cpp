/*
 * Derives the largest mesh step from the highest frequency and shortens it inside a material by
 * the square root of permittivity times permeability.
 */
#include "OrthoGridService/Lines/ProblemType.h"

#include "OrthoGridService/Pipeline/CartesianMeshMaterial.h"

#include <cmath>

namespace bv::orthogrid {

double ProblemTypeElectromagneticHF::getMaximumStepWidth() const
{
    if (m_maximumFrequency == 0)
        return 0;
    // In model units: 1 GHz, 15 steps per wavelength and a scale of 0.001 give 299792458 / 1e9 /
    // 15 / 0.001, about 19.99.
    return m_speedOfLight / m_maximumFrequency / m_stepsPerWavelength / m_dimensionScale;
}

double ProblemTypeElectromagneticHF::getMaximumStepWidthInMaterial(const CartesianMeshMaterial& material) const
{
    const double index = material.permittivity * material.permeability;
    if (material.isPEC || !(index > 0))
        return getMaximumStepWidth();
    return getMaximumStepWidth() / std::sqrt(material.permittivity * material.permeability);
}

bool ProblemTypeElectromagneticHF::isPerfectConductor(const CartesianMeshMaterial& material) const
{
    return material.isPEC;
}

} // namespace bv::orthogrid
