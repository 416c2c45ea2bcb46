/*
 * Turns a grid's edge lengths, face areas and material values into a stable time step and the six
 * factor arrays of one field update. checkDimensions comes first, since the later loops index
 * every input by the grid's nodes. calculateCoefficients needs a step, from calculateTimeStep or
 * setTimeStep, and the arrays from allocateMemory. findUniformRows then compares the finished
 * arrays row by row, and clearInputs drops the input views at the end.
 */
#include "TimeDomainService/Coefficients/CurlCoefficients3D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace bv::fittd {

namespace {

bool isZero(double value)
{
    // The comparison is exact because 0 is a marker for metal or a closed face; a tiny positive
    // value counts as open.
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
    // Sizes that agree at 0 nodes pass the test above, so an empty grid is caught here.
    if (grid->nx == 0 || grid->ny == 0 || grid->nz == 0)
        throw std::logic_error("3D _grid with less then 3 dimensions detected.");
}

bool CurlCoefficients3D::isRegular(uint64_t i) const
{
    if (edgeMask && (isZero(edgeMask->getX(i)) || isZero(edgeMask->getY(i)) || isZero(edgeMask->getZ(i))))
        return false;
    const MaterialAccessor all[] = {permeabilityX, permeabilityY, permeabilityZ,
                                    permittivityX, permittivityY, permittivityZ};
    for (const MaterialAccessor accessor : all) {
        if (isZero(accessor(*material, i)))
            return false;
    }
    return !isZero(edges->getX(i)) && !isZero(edges->getY(i)) && !isZero(edges->getZ(i));
}

double gridStabilityBound(const std::array<std::vector<double>, 3>& steps)
{
    double sum = 0;
    for (const std::vector<double>& d : steps) {
        const size_t cells = d.size();
        if (cells == 0)
            continue;
        // The dual steps of the inner lines; the lines at either end carry no tangential field of their own.
        std::vector<double> inverseDual(cells + 1, 0.0);
        // Both end entries stay 0. Two cells of 1 m give {0, 1, 0}: each cell then yields 2 and
        // the line between them 4, so three such axes sum to 12.
        for (size_t i = 1; i < cells; ++i)
            inverseDual[i] = 2 / (d[i - 1] + d[i]);
        double largest = 0;
        for (size_t i = 0; i < cells; ++i) {
            // std::max would drop a NaN here, and an infinite step would add 0, so either could
            // pass unnoticed without this return.
            if (!std::isfinite(d[i]))
                return std::numeric_limits<double>::quiet_NaN();
            largest = std::max(largest, 2 / d[i] * (inverseDual[i] + inverseDual[i + 1]));
            if (i > 0)
                largest = std::max(largest, 2 * inverseDual[i] * (1 / d[i - 1] + 1 / d[i]));
        }
        sum += largest;
    }
    return sum;
}

void CurlCoefficients3D::calculateTimeStep()
{
    // The slowest medium at one node says nothing about the vacuum elsewhere: the step must hold for the fastest
    // wave that the smallest permittivity and the smallest permeability of the grid allow together.
    double epsilon = std::numeric_limits<double>::infinity(), mu = std::numeric_limits<double>::infinity();
    bool found = false;
    // Only the components that the updates change count: an edge in metal or a face that it closes carries the
    // mean of the cells around it, which may be far below that of any medium (a quarter of it beside three cells
    // outside every shape), and would shorten the step for nothing.
    const auto free = [](const MeshDiscretization* view, int axis, uint64_t i) {
        // A missing view closes nothing, so without a mask every positive permittivity counts.
        return !view || (axis == 0 ? view->getX(i) : axis == 1 ? view->getY(i) : view->getZ(i)) != 0;
    };
    const MaterialAccessor permittivities[] = {permittivityX, permittivityY, permittivityZ};
    const MaterialAccessor permeabilities[] = {permeabilityX, permeabilityY, permeabilityZ};
    for (uint64_t i = 0; i < grid->numberOfNodes; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            if (const double value = permittivities[axis](*material, i); value > 0 && free(edgeMask, axis, i))
                epsilon = std::min(epsilon, value);
            if (const double value = permeabilities[axis](*material, i); value > 0 && free(surfaces, axis, i))
                mu = std::min(mu, value);
        }
        found = found || isRegular(i);
    }
    // Still infinite means that no open component had a positive value. The test after it is
    // stricter: it wants one node where all components are nonzero together.
    if (!std::isfinite(epsilon) || !std::isfinite(mu))
        throw std::logic_error("All nodes are either PEC or PMC elements");
    if (!found)
        throw std::logic_error("All nodes are either PEC or PMC elements");
    const double bound = gridStabilityBound(steps);
    // In vacuum about 2.998e8 m/s. With 1 mm cells, two or more along each axis, the bound is
    // 1.2e7 and the limit about 1.926e-12 s, of which the factor 0.98 keeps 1.887e-12 s.
    const double speed = 1 / std::sqrt(epsilon * mu);
    const double limit = 2 / (speed * std::sqrt(bound));
    // An infinite bound makes the limit 0, and a bound of 0, as when no axis has two cells, makes
    // it infinite; the negated comparison also catches NaN.
    if (!std::isfinite(bound) || !(limit > 0) || !std::isfinite(limit))
        throw std::invalid_argument("The grid allows no stable time step: its cells have no width or their lengths "
                                    "are not finite.");
    timeStep = static_cast<float>(stabilityFactor * limit);
    if (!(timeStep > 0))
        throw std::invalid_argument("The stable time step of the grid, " + std::to_string(stabilityFactor * limit) +
                                    " s, is too small to be represented.");
}

void CurlCoefficients3D::allocateMemory()
{
    // Sized for the padded index, not the node count. Components that calculateCoefficients skips
    // keep what the new arrays start with.
    const size_t count = grid->paddedSize();
    const size_t alignment = static_cast<size_t>(grid->alignment.alignment);
    for (AlignedArray* array : {&coeffXY, &coeffXZ, &coeffYX, &coeffYZ, &coeffZX, &coeffZY})
        *array = AlignedArray(count, alignment);
}

void CurlCoefficients3D::calculateCoefficients()
{
    const float dt = timeStep;
    const auto term = [dt](double length, double materialValue, double area) {
        // A length of 1e-3 m, an area of 1e-6 m^2, the permeability of vacuum and a step of
        // 1.887e-12 s give about 1.50e-3.
        return static_cast<float>(length) * dt / (static_cast<float>(materialValue) * static_cast<float>(area));
    };
    for (uint64_t z = 0; z < grid->nz; ++z) {
        for (uint64_t y = 0; y < grid->ny; ++y) {
            for (uint64_t x = 0; x < grid->nx; ++x) {
                const uint64_t c = grid->nodeIndex(x, y, z), p = grid->paddedIndex(x, y, z);
                const double mX = accessorX(*material, c), mY = accessorY(*material, c), mZ = accessorZ(*material, c);
                const double dx = edges->getX(c), dy = edges->getY(c), dz = edges->getZ(c);
                const double ax = surfaces->getX(c), ay = surfaces->getY(c), az = surfaces->getZ(c);
                // Each component on its own: a closed face or an edge in metal at this node leaves the others free.
                const bool keepX = !edgeMask || !isZero(edgeMask->getX(c));
                const bool keepY = !edgeMask || !isZero(edgeMask->getY(c));
                const bool keepZ = !edgeMask || !isZero(edgeMask->getZ(c));
                // Skipping a zero material or area avoids a division by 0; a zero length needs no
                // test, as it only makes the factor 0.
                if (!isZero(mX) && !isZero(ax) && keepX) {
                    coeffXY[p] = term(dy, mX, ax);
                    coeffXZ[p] = term(dz, mX, ax);
                }
                if (!isZero(mY) && !isZero(ay) && keepY) {
                    coeffYX[p] = term(dx, mY, ay);
                    coeffYZ[p] = term(dz, mY, ay);
                }
                if (!isZero(mZ) && !isZero(az) && keepZ) {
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
    // With nx = 2 the y and z components of the electric set would have no node to compare, and
    // the row could pass as uniform.
    if (grid->nx < 3)
        return;
    const AlignedArray* arrays[] = {&coeffXY, &coeffXZ, &coeffYX, &coeffYZ, &coeffZX, &coeffZY};
    for (uint64_t z = 0; z < grid->nz; ++z) {
        for (uint64_t y = 0; y < grid->ny; ++y) {
            // r must match isUniformRow and getRowValues: with ny = 4, the row y = 1, z = 2 is
            // number 9 and its values start at 54.
            const uint64_t row = grid->paddedIndex(0, y, z), r = y + grid->ny * z;
            bool uniform = true;
            for (int a = 0; a < 6 && uniform; ++a) {
                // In the electric update only Ex starts at x = 0.
                const uint64_t first = electric && a >= 2 ? 1 : 0;
                const float value = (*arrays[a])[row + first];
                // The first difference ends both loops, so the stored values of a mixed row may be
                // incomplete; they are valid only where isUniformRow is true.
                for (uint64_t x = first; x + 1 < grid->nx && uniform; ++x)
                    uniform = (*arrays[a])[row + x] == value;
                rowValues[6 * r + static_cast<uint64_t>(a)] = value;
            }
            uniformRows[r] = uniform;
        }
    }
}

double CurlCoefficients3D::arrayRowShare() const
{
    if (grid->ny < 2 || grid->nz < 2)
        return 0;
    uint64_t read = 0;
    // With ny = 4 and nz = 3 six rows count, and three mixed ones give 0.5. Before findUniformRows
    // has run, every row counts as read.
    for (uint64_t z = 0; z + 1 < grid->nz; ++z)
        for (uint64_t y = 0; y + 1 < grid->ny; ++y)
            read += !isUniformRow(y, z);
    return static_cast<double>(read) / static_cast<double>((grid->ny - 1) * (grid->nz - 1));
}

void CurlCoefficients3D::clearInputs()
{
    // The arrays, the step and the row tables remain, and so does the grid pointer, which the row
    // lookups still use.
    surfaces = nullptr;
    edges = nullptr;
    material = nullptr;
    edgeMask = nullptr;
    accessorX = accessorY = accessorZ = nullptr;
}

} // namespace bv::fittd
