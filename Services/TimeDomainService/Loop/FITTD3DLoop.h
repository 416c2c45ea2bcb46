#pragma once

#include "TimeDomainService/Coefficients/CurlCoefficients3D.h"
#include "TimeDomainService/Loop/FieldArrays.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace bv::fittd {

/// One time step of a field solver: the magnetic field from the electric one, then the electric from the magnetic.
class FITTD {
public:
    virtual ~FITTD() = default;
    virtual void updateElectricField() = 0;
    virtual void updateMagneticField() = 0;
};

/// The leapfrog updates of the finite-integration method on a grid with PEC outer walls. With n the padded index,
/// sy the stride in y and sz that in z, the magnetic update takes forward differences,
///     Hx -= cXY (Ey[n] - Ey[n+sz]) + cXZ (Ez[n+sy] - Ez[n])   (and cyclic),
/// and the electric update backward differences,
///     Ex += cXY (Hy[n-sz] - Hy[n]) + cXZ (Hz[n] - Hz[n-sy])   (and cyclic),
/// leaving the tangential components on the outer faces at 0.
///
/// The updates go plane by plane in z. The electric plane z reads only magnetic planes z and z - 1, and the magnetic
/// plane z only electric planes z and z + 1, so a step can sweep the grid once, and several steps can follow each
/// other through it as a wavefront, with exactly the values of separate sweeps.
template <typename T>
class FITTD3DLoop : public FITTD {
public:
    FITTD3DLoop(std::unique_ptr<Grid3D> grid, std::unique_ptr<CurlCoefficients3D> magnetic,
                std::unique_ptr<CurlCoefficients3D> electric);

    void updateMagneticField() override;
    void updateElectricField() override;

    /// Planes 0 .. nz - 2.
    virtual void updateMagneticPlane(uint64_t z) = 0;
    /// Planes 0 .. nz - 2; Ex and Ey only from plane 1.
    virtual void updateElectricPlane(uint64_t z) = 0;
    /// The magnetic plane z and then the electric plane z, with the values of the two calls above, but interleaved
    /// row by row so that the electric update finds the new magnetic rows in the nearest cache: faster where one
    /// step goes through the grid at a time.
    virtual void updatePlane(uint64_t z) = 0;
    virtual std::string getVariantName() const = 0;

    /// `steps` whole time steps in one pass. After the electric plane z of the d-th of them, `afterPlane(d, z)` may
    /// add sources on that plane: they act as if added after the whole step.
    template <typename Hook>
    void advance(int steps, Hook&& afterPlane);

    const Grid3D& getGrid() const { return *grid; }
    FieldArrays& getFields() { return fields; }
    const FieldArrays& getFields() const { return fields; }
    float getTimeStep() const { return magnetic->timeStep; }
    const CurlCoefficients3D& getMagneticSet() const { return *magnetic; }
    const CurlCoefficients3D& getElectricSet() const { return *electric; }
    CurlCoefficients3D& getMagneticSet() { return *magnetic; }

    /// The steps between the mesh lines along x, y and z in metres, which weigh the field values in `energy`.
    void setSteps(const std::array<std::vector<double>, 3>& steps);

    /// Whether the updates change the component (0..2 electric x, y, z, 3..5 magnetic) at the node: false on the
    /// outer faces of the grid that hold it at 0, and where metal, a cell outside every shape or a closed face does.
    bool updates(int component, uint64_t x, uint64_t y, uint64_t z) const;

    struct Energy {
        double joules = 0; ///< (1/2) sum of eps V E^2 + mu V H^2 over the components that the updates change
        bool finite = true; ///< whether every value of the six arrays is finite, also those held fixed
    };
    /// The field energy with E at the end of the last step and H half a step before it. After the sources have
    /// ended it swings by about omega dt / 2 around the energy that the leapfrog steps keep exactly, for fields well
    /// below the grid's highest frequency; a growing instability makes it grow without bound.
    Energy energy() const;

protected:
    std::unique_ptr<Grid3D> grid;
    std::unique_ptr<CurlCoefficients3D> magnetic;
    std::unique_ptr<CurlCoefficients3D> electric;
    FieldArrays fields;
    std::array<std::vector<double>, 3> primarySteps, dualSteps;
};

template <typename T>
template <typename Hook>
void FITTD3DLoop<T>::advance(int steps, Hook&& afterPlane)
{
    const int64_t nz = static_cast<int64_t>(grid->nz);
    for (int64_t p = 0; p < nz + steps - 1; ++p) {
        for (int d = 0; d < steps; ++d) {
            const int64_t z = p - d;
            if (z < 0 || z >= nz)
                continue;
            if (z + 1 < nz && steps == 1) {
                updatePlane(static_cast<uint64_t>(z));
            } else if (z + 1 < nz) {
                // Interleaving the rows here as well would make a pass follow twice as many streams through the
                // memory at once, more than the processor's prefetching keeps up with: measured slower.
                updateMagneticPlane(static_cast<uint64_t>(z));
                updateElectricPlane(static_cast<uint64_t>(z));
            }
            afterPlane(d, static_cast<uint64_t>(z));
        }
    }
}

/// One float at a time, one rounding per operation.
template <typename T>
class FITTD3DLoopNoVectorization : public FITTD3DLoop<T> {
public:
    using FITTD3DLoop<T>::FITTD3DLoop;
    void updateMagneticPlane(uint64_t z) override;
    void updateElectricPlane(uint64_t z) override;
    void updatePlane(uint64_t z) override;
    std::string getVariantName() const override { return "None"; }
};

/// Eight floats per vector, the ends of each row under lane masks.
class FITTD3DLoopAVX2 : public FITTD3DLoop<float> {
public:
    FITTD3DLoopAVX2(std::unique_ptr<Grid3D> grid, std::unique_ptr<CurlCoefficients3D> magnetic,
                    std::unique_ptr<CurlCoefficients3D> electric);
    void updateMagneticPlane(uint64_t z) override;
    void updateElectricPlane(uint64_t z) override;
    void updatePlane(uint64_t z) override;
    std::string getVariantName() const override { return "AVX2"; }

    /// -1 for an active lane, else 1: the sign bit enables the lane.
    int32_t full[8], first[8], last[8];
};

/// Sixteen floats per vector.
class FITTD3DLoopAVX512Sp : public FITTD3DLoop<float> {
public:
    FITTD3DLoopAVX512Sp(std::unique_ptr<Grid3D> grid, std::unique_ptr<CurlCoefficients3D> magnetic,
                        std::unique_ptr<CurlCoefficients3D> electric);
    void updateMagneticPlane(uint64_t z) override;
    void updateElectricPlane(uint64_t z) override;
    void updatePlane(uint64_t z) override;
    std::string getVariantName() const override { return "AVX512"; }

    uint16_t first = 0, full = 0, last = 0;
};

/// Assembles the loop that the grid's alignment asks for.
class FITTD3DBuilder {
public:
    static FITTD3DBuilder& instance();

    void setGrid(std::unique_ptr<Grid3D> grid) { m_grid = std::move(grid); }
    void setMagneticSet(std::unique_ptr<CurlCoefficients3D> set) { m_magnetic = std::move(set); }
    void setElectricSet(std::unique_ptr<CurlCoefficients3D> set) { m_electric = std::move(set); }

    /// Takes the three components over. std::invalid_argument when one is missing or the alignment is unknown.
    std::unique_ptr<FITTD3DLoop<float>> build();

private:
    std::unique_ptr<Grid3D> m_grid;
    std::unique_ptr<CurlCoefficients3D> m_magnetic;
    std::unique_ptr<CurlCoefficients3D> m_electric;
};

} // namespace bv::fittd
