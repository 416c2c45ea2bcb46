#pragma once

#include "TimeDomainService/Coefficients/Discretization.h"
#include "TimeDomainService/Grid/AlignedArray.h"
#include "TimeDomainService/Grid/Grid3D.h"

#include <array>
#include <vector>

namespace bv::fittd {

/// The six coefficient arrays of one field update on the padded index, and the time step in them.
///
/// The magnetic set is built from the grid's edge lengths, the faces Da and the permeability, the electric set from
/// DualDs, DualDa and the permittivity. The updated component u with the area A_u and the material m_u takes the curl
/// of the other field through c_uv = dt l_v / (m_u A_u), where l_v is the length of the two edges of the component v
/// whose difference it multiplies: c_uv (field_v[n] - field_v[n']) is the change that Faraday's or Ampere's law gives
/// over the face. Both edges of a difference have one length on a Cartesian grid, and it must be their geometric
/// length: an edge in metal carries no field, but the edge opposite it still does.
///
/// A component whose material or area is 0 (a face closed by metal, or a face or edge of a cell outside every shape)
/// keeps its value; the other components at the same node are updated as usual.
template <typename T>
class CurlCoefficients {
public:
    virtual ~CurlCoefficients() = default;
    virtual void checkDimensions() = 0;
    virtual void calculateTimeStep() = 0;
    virtual void calculateCoefficients() = 0;
    virtual void allocateMemory() = 0;
};

/// g_x + g_y + g_z for the steps between the lines of a Cartesian grid along x, y and z (in metres), each g_d bounding
/// the largest eigenvalue of the grid's second differences along d: on the lines,
///     (2 / d*_i) (1 / d_(i-1) + 1 / d_i),
/// and between them,
///     (2 / d_i) (1 / d*_i + 1 / d*_(i+1)),
/// with d_i the step from line i to i + 1 and d*_i = (d_(i-1) + d_i) / 2 its dual step (half a step at either end).
/// The curl of the curl of the finite-integration method is bounded by the vector Laplacian, which on such a grid is
/// the sum of these second differences, so a leapfrog step dt with dt^2 v^2 (g_x + g_y + g_z) < 4 is stable in every
/// medium whose wave speed is at most v. On a uniform grid this is the familiar 1 / (v sqrt(1/dx^2 + 1/dy^2 +
/// 1/dz^2)). Infinite for a step of no width, NaN for a non-finite one.
double gridStabilityBound(const std::array<std::vector<double>, 3>& steps);

class CurlCoefficients3D : public CurlCoefficients<float> {
public:
    explicit CurlCoefficients3D(const Grid3D& grid) : grid(&grid) {}

    /// std::invalid_argument or std::logic_error when areas, edges, grid and material differ in size or the grid is
    /// empty.
    void checkDimensions() override;
    /// 0.98 of the largest stable step of the grid, 2 / (v sqrt(g_x + g_y + g_z)) (see `gridStabilityBound`), with v
    /// the highest wave speed that any material of the grid allows. std::logic_error when no node is regular, and
    /// std::invalid_argument when the grid allows no stable step (a cell of no width, a non-finite length).
    void calculateTimeStep() override;
    void allocateMemory() override;
    void calculateCoefficients() override;

    /// Both sets of a run step with one time step: the electric set takes the magnetic one's.
    void setTimeStep(float step) { timeStep = step; }
    /// Where an edge of this vector is 0 (inside metal or outside every shape), the component on it is never
    /// changed. The electric set takes the grid's own edges, so that the tangential field in conductors stays 0.
    void setEdgeMask(const EdgeDiscretization* mask) { edgeMask = mask; }
    /// The set-up's views are no longer needed.
    void clearInputs();

    /// Rows of the grid whose six coefficients are each one value over the nodes that the updates write (x from 0 to
    /// nx - 2; for the y and z components of the electric set from 1). The vector loops multiply by that value
    /// instead of reading the arrays, which gives the same results from half the memory traffic.
    void findUniformRows(bool electric);
    bool isUniformRow(uint64_t y, uint64_t z) const { return !uniformRows.empty() && uniformRows[y + grid->ny * z]; }
    /// The share of the rows that the updates write (y and z up to n - 2) whose coefficients are read from the arrays.
    double arrayRowShare() const;
    /// The six values of a uniform row, in the order XY, XZ, YX, YZ, ZX, ZY.
    const float* getRowValues(uint64_t y, uint64_t z) const { return &rowValues[6 * (y + grid->ny * z)]; }

    /// The steps between neighbouring lines along x, y and z in metres, from which the time step is found.
    std::array<std::vector<double>, 3> steps;

    const SurfaceDiscretization* surfaces = nullptr;
    const EdgeDiscretization* edges = nullptr;
    const MaterialProperties* material = nullptr;
    const EdgeDiscretization* edgeMask = nullptr;
    float stabilityFactor = 0.98f;
    MaterialAccessor accessorX = nullptr, accessorY = nullptr, accessorZ = nullptr;
    const Grid3D* grid;
    float timeStep = 0;
    AlignedArray coeffXY, coeffXZ, coeffYX, coeffYZ, coeffZX, coeffZY;

    std::vector<uint8_t> uniformRows;
    std::vector<float> rowValues;

private:
    bool isRegular(uint64_t i) const;
};

} // namespace bv::fittd
