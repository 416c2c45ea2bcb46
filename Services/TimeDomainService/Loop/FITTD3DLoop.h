#pragma once

#include "TimeDomainService/Coefficients/CurlCoefficients3D.h"
#include "TimeDomainService/Loop/FieldArrays.h"

#include <algorithm>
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
/// The updates go plane by plane in z and row by row in y. The electric row (y, z) reads only the magnetic rows
/// (y, z), (y - 1, z) and (y, z - 1), and the magnetic row (y, z) only the electric rows (y, z), (y + 1, z) and
/// (y, z + 1), so a step can sweep the grid once, and several steps can follow each other through it as a wavefront,
/// with exactly the values of separate sweeps.
template <typename T>
class FITTD3DLoop : public FITTD {
public:
    FITTD3DLoop(std::unique_ptr<Grid3D> grid, std::unique_ptr<CurlCoefficients3D> magnetic,
                std::unique_ptr<CurlCoefficients3D> electric);

    void updateMagneticField() override;
    void updateElectricField() override;

    /// Rows y0 .. y1 - 1 of the magnetic plane z; planes 0 .. nz - 2, rows 0 .. ny - 2.
    virtual void updateMagneticRows(uint64_t z, uint64_t y0, uint64_t y1) = 0;
    /// Rows y0 .. y1 - 1 of the electric plane z; planes 0 .. nz - 2, rows 0 .. ny - 2; Ex and Ey only from plane 1,
    /// Ex and Ez only from row 1.
    virtual void updateElectricRows(uint64_t z, uint64_t y0, uint64_t y1) = 0;
    /// The magnetic rows and then the electric rows, with the values of the two calls above, but interleaved row by
    /// row so that the electric update finds the new magnetic rows in the nearest cache: faster where one step goes
    /// through the grid at a time.
    virtual void updateRows(uint64_t z, uint64_t y0, uint64_t y1) = 0;
    virtual std::string getVariantName() const = 0;

    void updateMagneticPlane(uint64_t z) { updateMagneticRows(z, 0, grid->ny - 1); }
    void updateElectricPlane(uint64_t z) { updateElectricRows(z, 0, grid->ny - 1); }

    /// What a wavefront has just done: the rows from .. to - 1 (counted before they are cut to the grid's rows) of the
    /// plane `plane`, both fields, in its `step`-th step. Each field value is held by exactly one block of each step:
    /// from the end of that block until the next step changes it, the value is that of the step and nothing of the
    /// step reads it any more. The electric value at (y, z) is held by the block of its row and plane, the magnetic one
    /// by the block of the row y + 1 and the plane z + 1 (the last plane for z = nz - 1), since the electric update of
    /// the same step reads it until then.
    struct Block {
        int step;
        uint64_t plane;
        int64_t from, to;
        uint64_t lastPlane;

        bool holdsElectric(uint64_t y, uint64_t z) const
        {
            return plane == z && static_cast<int64_t>(y) >= from && static_cast<int64_t>(y) < to;
        }
        bool holdsMagnetic(uint64_t y, uint64_t z) const
        {
            const int64_t next = static_cast<int64_t>(y) + 1;
            return plane == std::min(z + 1, lastPlane) && next >= from && next < to;
        }
    };

    /// `steps` whole time steps in one pass through the planes. With `tileRows` > 0 the rows go in tiles of that many,
    /// each tile through all planes before the next, a tile's rows moving one back with each step so that every value
    /// that a step reads is there: the planes in flight of a tile stay in a nearer cache than whole planes would.
    /// After each block of rows, `afterBlock(block)` may add sources to the values that the block holds (see
    /// `Block`): they act as if added after the whole step.
    template <typename Hook>
    void advance(int steps, Hook&& afterBlock, uint64_t tileRows = 0);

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
        double joules = 0;  ///< (1/2) sum of eps V E^2 + mu V H^2 over the components that the updates change
        bool finite = true; ///< whether every value of the six arrays is finite, also those held fixed
    };
    /// The field energy with E at the end of the last step and H half a step before it. After the sources have
    /// ended it swings by about omega dt / 2 around the energy that the leapfrog steps keep exactly, for fields well
    /// below the grid's highest frequency; a growing instability makes it grow without bound.
    Energy energy() const;
    /// Whether every value of the six arrays is finite, also of those held fixed: `energy().finite` alone.
    bool finite() const;

protected:
    std::unique_ptr<Grid3D> grid;
    std::unique_ptr<CurlCoefficients3D> magnetic;
    std::unique_ptr<CurlCoefficients3D> electric;
    FieldArrays fields;
    std::array<std::vector<double>, 3> primarySteps, dualSteps;
};

template <typename T>
template <typename Hook>
void FITTD3DLoop<T>::advance(int steps, Hook&& afterBlock, uint64_t tileRows)
{
    const int64_t nz = static_cast<int64_t>(grid->nz), rows = static_cast<int64_t>(grid->ny) - 1;
    // The tiles must give every row from 0 to ny (the magnetic row ny - 1 is held in the block of the row ny) a block
    // in every step, though their rows move back by one with each.
    const int64_t span = rows + 1 + steps;
    const int64_t tile = tileRows > 0 && static_cast<int64_t>(tileRows) < span ? static_cast<int64_t>(tileRows) : span;
    const int64_t tiles = (span + tile - 1) / tile;
    Block block{0, 0, 0, 0, grid->nz - 1};
    for (int64_t k = 0; k < tiles; ++k) {
        for (int64_t p = 0; p < nz + steps - 1; ++p) {
            for (int d = 0; d < steps; ++d) {
                const int64_t z = p - d;
                if (z < 0 || z >= nz)
                    continue;
                block.step = d;
                block.plane = static_cast<uint64_t>(z);
                block.from = k * tile - d;
                block.to = block.from + tile;
                const auto y0 = static_cast<uint64_t>(std::clamp<int64_t>(block.from, 0, rows));
                const auto y1 = static_cast<uint64_t>(std::clamp<int64_t>(block.to, 0, rows));
                if (z + 1 < nz && y0 < y1) {
                    if (steps == 1) {
                        updateRows(block.plane, y0, y1);
                    } else {
                        // Interleaving the rows here as well would make a pass follow twice as many streams through
                        // the memory at once, more than the processor's prefetching keeps up with: measured slower.
                        updateMagneticRows(block.plane, y0, y1);
                        updateElectricRows(block.plane, y0, y1);
                    }
                }
                afterBlock(static_cast<const Block&>(block));
            }
        }
    }
}

/// One float at a time, one rounding per operation.
template <typename T>
class FITTD3DLoopNoVectorization : public FITTD3DLoop<T> {
public:
    using FITTD3DLoop<T>::FITTD3DLoop;
    void updateMagneticRows(uint64_t z, uint64_t y0, uint64_t y1) override;
    void updateElectricRows(uint64_t z, uint64_t y0, uint64_t y1) override;
    void updateRows(uint64_t z, uint64_t y0, uint64_t y1) override;
    std::string getVariantName() const override { return "None"; }
};

/// Eight floats per vector, the ends of each row under lane masks.
class FITTD3DLoopAVX2 : public FITTD3DLoop<float> {
public:
    FITTD3DLoopAVX2(std::unique_ptr<Grid3D> grid, std::unique_ptr<CurlCoefficients3D> magnetic,
                    std::unique_ptr<CurlCoefficients3D> electric);
    void updateMagneticRows(uint64_t z, uint64_t y0, uint64_t y1) override;
    void updateElectricRows(uint64_t z, uint64_t y0, uint64_t y1) override;
    void updateRows(uint64_t z, uint64_t y0, uint64_t y1) override;
    std::string getVariantName() const override { return "AVX2"; }

    /// -1 for an active lane, else 1: the sign bit enables the lane.
    int32_t full[8], first[8], last[8];
};

/// Sixteen floats per vector.
class FITTD3DLoopAVX512Sp : public FITTD3DLoop<float> {
public:
    FITTD3DLoopAVX512Sp(std::unique_ptr<Grid3D> grid, std::unique_ptr<CurlCoefficients3D> magnetic,
                        std::unique_ptr<CurlCoefficients3D> electric);
    void updateMagneticRows(uint64_t z, uint64_t y0, uint64_t y1) override;
    void updateElectricRows(uint64_t z, uint64_t y0, uint64_t y1) override;
    void updateRows(uint64_t z, uint64_t y0, uint64_t y1) override;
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
