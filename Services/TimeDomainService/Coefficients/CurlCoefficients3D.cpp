#include "TimeDomainService/Coefficients/CurlCoefficients3D.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace bv::fittd {

namespace {

bool isZero(double value)
{
    return value == 0.0;
}

} // namespace

void CurlCoefficients3D::checkDimensions()
{
    const uint64_t n = surfaces->getNumberOfNodes();
    if (edges->getNumberOfNodes() != n || grid->numberOfNodes != n || material->numberOfNodes != n ||
        (edgeMask && edgeMask->getNumberOfNodes() != n))
        throw std::invalid_argument("The given component dimensions, discretization dimensions or material property "
                                    "dimensions are not matching.");
    if (grid->nx == 0 || grid->ny == 0 || grid->nz == 0)
        throw std::logic_error("3D _grid with less then 3 dimensions detected.");
}

bool CurlCoefficients3D::isRegular(uint64_t i) const
{
    const MaterialAccessor all[] = {permeabilityX, permeabilityY, permeabilityZ,
                                    permittivityX, permittivityY, permittivityZ};
    for (const MaterialAccessor accessor : all) {
        if (isZero(accessor(*material, i)))
            return false;
    }
    return !isZero(edges->getX(i)) && !isZero(edges->getY(i)) && !isZero(edges->getZ(i));
}

void CurlCoefficients3D::calculateTimeStep()
{
    // The slowest medium at one node says nothing about the vacuum elsewhere, so the fastest wave of the whole grid
    // meets the smallest cell.
    double smallestProduct = std::numeric_limits<double>::infinity();
    float largestS = 0;
    bool found = false;
    for (uint64_t i = 0; i < grid->numberOfNodes; ++i) {
        if (!isRegular(i))
            continue;
        found = true;
        const double epsilon =
            std::min({permittivityX(*material, i), permittivityY(*material, i), permittivityZ(*material, i)});
        const double mu =
            std::min({permeabilityX(*material, i), permeabilityY(*material, i), permeabilityZ(*material, i)});
        smallestProduct = std::min(smallestProduct, epsilon * mu);
        const float dx = static_cast<float>(edges->getX(i)), dy = static_cast<float>(edges->getY(i)),
                    dz = static_cast<float>(edges->getZ(i));
        largestS = std::max(largestS, 1.0f / (dx * dx) + 1.0f / (dy * dy) + 1.0f / (dz * dz));
    }
    if (!found)
        throw std::logic_error("All nodes are either PEC or PMC elements");
    const float speed = 1.0f / std::sqrt(static_cast<float>(smallestProduct));
    timeStep = stabilityFactor / (speed * std::sqrt(largestS));
}

void CurlCoefficients3D::allocateMemory()
{
    const size_t count = grid->paddedSize();
    const size_t alignment = static_cast<size_t>(grid->alignment.alignment);
    for (AlignedArray* array : {&coeffXY, &coeffXZ, &coeffYX, &coeffYZ, &coeffZX, &coeffZY})
        *array = AlignedArray(count, alignment);
}

void CurlCoefficients3D::calculateCoefficients()
{
    const float dt = timeStep;
    const auto term = [dt](double length, double materialValue, double area) {
        return static_cast<float>(length) * dt / (static_cast<float>(materialValue) * static_cast<float>(area));
    };
    for (uint64_t z = 0; z < grid->nz; ++z) {
        for (uint64_t y = 0; y < grid->ny; ++y) {
            for (uint64_t x = 0; x < grid->nx; ++x) {
                const uint64_t c = grid->nodeIndex(x, y, z), p = grid->paddedIndex(x, y, z);
                const double mX = accessorX(*material, c), mY = accessorY(*material, c), mZ = accessorZ(*material, c);
                if (isZero(mX) || isZero(mY) || isZero(mZ))
                    continue; // the arrays are zero from their allocation
                const double dx = edges->getX(c), dy = edges->getY(c), dz = edges->getZ(c);
                const double ax = surfaces->getX(c), ay = surfaces->getY(c), az = surfaces->getZ(c);
                const bool keepX = !edgeMask || !isZero(edgeMask->getX(c));
                const bool keepY = !edgeMask || !isZero(edgeMask->getY(c));
                const bool keepZ = !edgeMask || !isZero(edgeMask->getZ(c));
                if (!isZero(ax) && keepX) {
                    coeffXY[p] = term(dy, mX, ax);
                    coeffXZ[p] = term(dz, mX, ax);
                }
                if (!isZero(ay) && keepY) {
                    coeffYX[p] = term(dx, mY, ay);
                    coeffYZ[p] = term(dz, mY, ay);
                }
                if (!isZero(az) && keepZ) {
                    coeffZX[p] = term(dx, mZ, az);
                    coeffZY[p] = term(dy, mZ, az);
                }
            }
        }
    }
}

void CurlCoefficients3D::findUniformRows(bool electric)
{
    const uint64_t rows = grid->ny * grid->nz;
    uniformRows.assign(rows, 0);
    rowValues.assign(6 * rows, 0.0f);
    if (grid->nx < 3)
        return;
    const AlignedArray* arrays[] = {&coeffXY, &coeffXZ, &coeffYX, &coeffYZ, &coeffZX, &coeffZY};
    for (uint64_t z = 0; z < grid->nz; ++z) {
        for (uint64_t y = 0; y < grid->ny; ++y) {
            const uint64_t row = grid->paddedIndex(0, y, z), r = y + grid->ny * z;
            bool uniform = true;
            for (int a = 0; a < 6 && uniform; ++a) {
                // In the electric update only Ex starts at x = 0.
                const uint64_t first = electric && a >= 2 ? 1 : 0;
                const float value = (*arrays[a])[row + first];
                for (uint64_t x = first; x + 1 < grid->nx && uniform; ++x)
                    uniform = (*arrays[a])[row + x] == value;
                rowValues[6 * r + static_cast<uint64_t>(a)] = value;
            }
            uniformRows[r] = uniform;
        }
    }
}

void CurlCoefficients3D::clearInputs()
{
    surfaces = nullptr;
    edges = nullptr;
    material = nullptr;
    edgeMask = nullptr;
    accessorX = accessorY = accessorZ = nullptr;
}

} // namespace bv::fittd
