/*
 * Reads x, y and z components out of vectors composed of three blocks: the accessors scale
 * relative material values to absolute ones without a bounds check, while the views point into the
 * caller's vector and check each index.
 */
#include "TimeDomainService/Coefficients/Discretization.h"

#include <stdexcept>

namespace bv::fittd {

double permeabilityX(const MaterialProperties& m, uint64_t i)
{
    return m.relativePermeability[i] * m.vacuumPermeability;
}
double permeabilityY(const MaterialProperties& m, uint64_t i)
{
    // A yOffset left at its default 0 would read the x block.
    return m.relativePermeability[m.yOffset + i] * m.vacuumPermeability;
}
double permeabilityZ(const MaterialProperties& m, uint64_t i)
{
    return m.relativePermeability[m.zOffset + i] * m.vacuumPermeability;
}
double permittivityX(const MaterialProperties& m, uint64_t i)
{
    return m.relativePermittivity[i] * m.vacuumPermittivity;
}
double permittivityY(const MaterialProperties& m, uint64_t i)
{
    return m.relativePermittivity[m.yOffset + i] * m.vacuumPermittivity;
}
double permittivityZ(const MaterialProperties& m, uint64_t i)
{
    return m.relativePermittivity[m.zOffset + i] * m.vacuumPermittivity;
}

void MeshDiscretization::assign(const std::vector<double>& composed)
{
    if (composed.size() % 3 != 0)
        throw std::invalid_argument(sizeMessage);
    numberOfNodes = composed.size() / 3;
    x = composed.data();
    // Twelve values give N = 4, so y starts at 4 and z at 8.
    y = x + numberOfNodes;
    z = x + 2 * numberOfNodes;
}

double MeshDiscretization::at(const double* block, uint64_t i) const
{
    // Without this test getX(N) would return the first y value.
    if (i >= numberOfNodes)
        throw std::out_of_range(rangeMessage);
    return block[i];
}

void EdgeDiscretization::setVector(const std::vector<double>& composed)
{
    // assign would accept an empty vector, since 0 is a multiple of 3.
    if (composed.empty())
        throw std::invalid_argument(sizeMessage);
    assign(composed);
}

void SurfaceDiscretization::setVector(const std::vector<double>& composed)
{
    assign(composed);
}

} // namespace bv::fittd
