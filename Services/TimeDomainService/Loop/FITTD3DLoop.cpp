#include "TimeDomainService/Loop/FITTD3DLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>

// The plain loop rounds after every product and every sum, whatever the compiler's target and defaults would
// contract into fused operations.
#define BV_ROUND_EVERY_OPERATION __attribute__((optimize("fp-contract=off")))

namespace bv::fittd {

template <typename T>
FITTD3DLoop<T>::FITTD3DLoop(std::unique_ptr<Grid3D> grid, std::unique_ptr<CurlCoefficients3D> magnetic,
                            std::unique_ptr<CurlCoefficients3D> electric)
    : grid(std::move(grid)), magnetic(std::move(magnetic)), electric(std::move(electric)),
      fields(this->grid->paddedSize(), this->grid->alignment.alignment)
{}

template <typename T>
void FITTD3DLoop<T>::updateMagneticField()
{
    for (uint64_t z = 0; z + 1 < grid->nz; ++z)
        updateMagneticPlane(z);
}

template <typename T>
void FITTD3DLoop<T>::updateElectricField()
{
    for (uint64_t z = 0; z + 1 < grid->nz; ++z)
        updateElectricPlane(z);
}

template <typename T>
void FITTD3DLoop<T>::setSteps(const std::array<std::vector<double>, 3>& steps)
{
    primarySteps = steps;
    for (size_t d = 0; d < 3; ++d) {
        // A dual step reaches halfway to each neighbouring line.
        std::vector<double>& dual = dualSteps[d];
        dual.assign(steps[d].size() + 1, 0.0);
        for (size_t i = 0; i < steps[d].size(); ++i) {
            dual[i] += 0.5 * steps[d][i];
            dual[i + 1] += 0.5 * steps[d][i];
        }
        primarySteps[d].resize(dual.size(), 0.0);
    }
}

template <typename T>
bool FITTD3DLoop<T>::updates(int component, uint64_t x, uint64_t y, uint64_t z) const
{
    const Grid3D& g = *grid;
    if (x + 1 >= g.nx && g.nx > 0)
        return false;
    const uint64_t p = g.paddedIndex(x, y, z);
    const auto inner = [](uint64_t i, uint64_t n) { return i >= 1 && i + 2 <= n; };
    switch (component) {
    case 0: return y + 1 < g.ny && z + 1 < g.nz && inner(y, g.ny) && inner(z, g.nz) && electric->coeffXY[p] != 0;
    case 1: return y + 1 < g.ny && inner(x, g.nx) && inner(z, g.nz) && electric->coeffYZ[p] != 0;
    case 2: return z + 1 < g.nz && inner(x, g.nx) && inner(y, g.ny) && electric->coeffZX[p] != 0;
    case 3: return y + 1 < g.ny && z + 1 < g.nz && magnetic->coeffXY[p] != 0;
    case 4: return y + 1 < g.ny && z + 1 < g.nz && magnetic->coeffYZ[p] != 0;
    case 5: return y + 1 < g.ny && z + 1 < g.nz && magnetic->coeffZX[p] != 0;
    default: return false;
    }
}

template <typename T>
bool FITTD3DLoop<T>::finite() const
{
    // A float is infinite or not a number when its exponent bits are all set: then its magnitude's bits are the
    // largest. Eight running maxima, one per lane of a vector, and the padding of the rows to whole vectors, let the
    // compiler take the values eight at a time.
    uint32_t lanes[8] = {};
    for (const AlignedArray* array : {&fields.Ex, &fields.Ey, &fields.Ez, &fields.Hx, &fields.Hy, &fields.Hz}) {
        const float* values = array->data();
        size_t i = 0;
        for (const size_t n = grid->paddedSize(); i + 8 <= n; i += 8) {
            uint32_t bits[8];
            std::memcpy(bits, values + i, sizeof bits);
            for (int k = 0; k < 8; ++k)
                lanes[k] = std::max(lanes[k], bits[k] & 0x7fffffffu);
        }
        for (const size_t n = grid->paddedSize(); i < n; ++i) {
            uint32_t bits;
            std::memcpy(&bits, values + i, sizeof bits);
            lanes[0] = std::max(lanes[0], bits & 0x7fffffffu);
        }
    }
    const uint32_t largest = *std::max_element(std::begin(lanes), std::end(lanes));
    return largest < 0x7f800000u;
}

template <typename T>
typename FITTD3DLoop<T>::Energy FITTD3DLoop<T>::energy() const
{
    const Grid3D& g = *grid;
    Energy result;
    result.finite = finite();
    if (!result.finite || primarySteps[0].empty())
        return result;

    // With c the coefficient that a component's update takes its curl through, eps V = dt l l' / c for the lengths
    // l and l' that it left out: c_XY = dt / (eps_x d*_z) for Ex, c_XY = dt / (mu_x d_z) for Hx, and so on.
    const double dt = magnetic->timeStep;
    const auto &l = primarySteps, &d = dualSteps;
    double sum = 0;
    for (uint64_t z = 0; z + 1 < g.nz; ++z) {
        for (uint64_t y = 0; y + 1 < g.ny; ++y) {
            const uint64_t row = g.paddedIndex(0, y, z);
            for (uint64_t x = 0; x + 1 < g.nx; ++x) {
                const uint64_t p = row + x;
                const auto add = [&](const AlignedArray& field, const AlignedArray& coefficient, double lengths) {
                    if (const double c = coefficient[p]; c != 0)
                        sum += lengths * static_cast<double>(field[p]) * field[p] / c;
                };
                if (y > 0 && z > 0)
                    add(fields.Ex, electric->coeffXY, l[0][x] * d[1][y]);
                if (x > 0 && z > 0)
                    add(fields.Ey, electric->coeffYZ, l[1][y] * d[2][z]);
                if (x > 0 && y > 0)
                    add(fields.Ez, electric->coeffZX, l[2][z] * d[0][x]);
                add(fields.Hx, magnetic->coeffXY, d[0][x] * l[1][y]);
                add(fields.Hy, magnetic->coeffYZ, d[1][y] * l[2][z]);
                add(fields.Hz, magnetic->coeffZX, d[2][z] * l[0][x]);
            }
        }
    }
    result.joules = 0.5 * dt * sum;
    return result;
}

template class FITTD3DLoop<float>;

namespace {

// Each product is rounded, then subtracted or added: no fused operations in this variant.

BV_ROUND_EVERY_OPERATION void plainMagneticRow(const Grid3D& g, const CurlCoefficients3D& c, FieldArrays& f, uint64_t y,
                                               uint64_t z)
{
    const uint64_t sy = g.rowLength(), sz = sy * g.ny;
    float *hx = f.Hx.data(), *hy = f.Hy.data(), *hz = f.Hz.data();
    const float *ex = f.Ex.data(), *ey = f.Ey.data(), *ez = f.Ez.data();
    const uint64_t row = g.paddedIndex(0, y, z);
    for (uint64_t n = row; n + 1 < row + g.nx; ++n) {
        float value = hx[n] - c.coeffXY[n] * (ey[n] - ey[n + sz]);
        hx[n] = value - c.coeffXZ[n] * (ez[n + sy] - ez[n]);
        value = hy[n] - c.coeffYZ[n] * (ez[n] - ez[n + 1]);
        hy[n] = value - c.coeffYX[n] * (ex[n + sz] - ex[n]);
        value = hz[n] - c.coeffZX[n] * (ex[n] - ex[n + sy]);
        hz[n] = value - c.coeffZY[n] * (ey[n + 1] - ey[n]);
    }
}

BV_ROUND_EVERY_OPERATION void plainElectricRow(const Grid3D& g, const CurlCoefficients3D& c, FieldArrays& f, uint64_t y,
                                               uint64_t z)
{
    const uint64_t sy = g.rowLength(), sz = sy * g.ny;
    float *ex = f.Ex.data(), *ey = f.Ey.data(), *ez = f.Ez.data();
    const float *hx = f.Hx.data(), *hy = f.Hy.data(), *hz = f.Hz.data();
    const uint64_t row = g.paddedIndex(0, y, z);
    const uint64_t end = row + g.nx - 1; // x up to nx - 2
    if (z > 0 && y > 0) {
        for (uint64_t n = row; n < end; ++n) {
            const float value = ex[n] + c.coeffXY[n] * (hy[n - sz] - hy[n]);
            ex[n] = value + c.coeffXZ[n] * (hz[n] - hz[n - sy]);
        }
    }
    if (z > 0) {
        for (uint64_t n = row + 1; n < end; ++n) {
            const float value = ey[n] + c.coeffYZ[n] * (hz[n - 1] - hz[n]);
            ey[n] = value + c.coeffYX[n] * (hx[n] - hx[n - sz]);
        }
    }
    if (y > 0) {
        for (uint64_t n = row + 1; n < end; ++n) {
            const float value = ez[n] + c.coeffZY[n] * (hy[n] - hy[n - 1]);
            ez[n] = value + c.coeffZX[n] * (hx[n - sy] - hx[n]);
        }
    }
}

} // namespace

template <typename T>
void FITTD3DLoopNoVectorization<T>::updateMagneticRows(uint64_t z, uint64_t y0, uint64_t y1)
{
    for (uint64_t y = y0; y < y1; ++y)
        plainMagneticRow(*this->grid, *this->magnetic, this->fields, y, z);
}

template <typename T>
void FITTD3DLoopNoVectorization<T>::updateElectricRows(uint64_t z, uint64_t y0, uint64_t y1)
{
    for (uint64_t y = y0; y < y1; ++y)
        plainElectricRow(*this->grid, *this->electric, this->fields, y, z);
}

template <typename T>
void FITTD3DLoopNoVectorization<T>::updateRows(uint64_t z, uint64_t y0, uint64_t y1)
{
    // The electric row y reads the magnetic rows y and y - 1, written just before; the magnetic row y reads the
    // electric rows y and y + 1, which the electric update has not reached yet.
    for (uint64_t y = y0; y < y1; ++y) {
        plainMagneticRow(*this->grid, *this->magnetic, this->fields, y, z);
        plainElectricRow(*this->grid, *this->electric, this->fields, y, z);
    }
}

template class FITTD3DLoopNoVectorization<float>;

FITTD3DBuilder& FITTD3DBuilder::instance()
{
    static FITTD3DBuilder builder;
    return builder;
}

std::unique_ptr<FITTD3DLoop<float>> FITTD3DBuilder::build()
{
    if (!m_grid || !m_magnetic || !m_electric)
        throw std::invalid_argument(
            "FITTD3DBuilder has not all required components for assembling a FITTD3DLoop object.");
    const int32_t alignment = m_grid->alignment.alignment;
    if (alignment == 64)
        return std::make_unique<FITTD3DLoopNoVectorization<float>>(std::move(m_grid), std::move(m_magnetic),
                                                                   std::move(m_electric));
    if (alignment == 256)
        return std::make_unique<FITTD3DLoopAVX2>(std::move(m_grid), std::move(m_magnetic), std::move(m_electric));
    if (alignment == 512)
        return std::make_unique<FITTD3DLoopAVX512Sp>(std::move(m_grid), std::move(m_magnetic), std::move(m_electric));
    m_grid.reset();
    m_magnetic.reset();
    m_electric.reset();
    throw std::invalid_argument("Selected alignment not supported.");
}

} // namespace bv::fittd
