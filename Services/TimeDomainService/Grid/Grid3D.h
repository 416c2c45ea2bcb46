#pragma once

#include "TimeDomainService/Grid/GridIterators.h"

#include <cstdint>
#include <memory>

namespace bv::fittd {

/// The lanes of the vectors at the ends of an x row that hold nodes the vector loops may write. Bit i is lane i.
class IntrinsicMask {
public:
    IntrinsicMask(uint64_t vectorsPerRow, int32_t lanes, int32_t padding);

    /// 0 or 1; std::runtime_error for a bit beyond the lanes.
    int isFirstLaneActive(int i) const { return bit(first, i); }
    int isFullLaneActive(int i) const { return bit(full, i); }
    int isLastLaneActive(int i) const { return bit(last, i); }

    uint16_t full = 0, first = 0, last = 0;
    uint64_t vectorsPerRow;
    int32_t lanes;
    int32_t padding;

private:
    int bit(uint16_t mask, int i) const;
};

/// How an x row is padded to whole vectors. The alignment is at once the vector width in bits and the byte alignment
/// of the padded arrays.
class GridAlignment {
public:
    /// A request of 512 or 256 falls back to what the processor can run.
    GridAlignment(int32_t requested, uint64_t nx);

    int32_t alignment = 64;
    uint64_t rowLength = 0;
    uint64_t padding = 0;
    uint64_t vectorsPerRow = 0;
    int32_t lanes = 1;
    std::shared_ptr<const IntrinsicMask> mask;
};

/// The index space of one run: nodes (x, y, z) with the node index x + nx (y + ny z) of the mesh's vectors and the
/// padded index x + rowLength (y + ny z) of the solver's own arrays.
class Grid3D {
public:
    Grid3D(uint64_t nx, uint64_t ny, uint64_t nz, int32_t requestedAlignment);

    uint64_t nx, ny, nz;
    uint64_t numberOfNodes;
    GridAlignment alignment;

    uint64_t rowLength() const { return alignment.rowLength; }
    /// Floats in one padded array.
    uint64_t paddedSize() const { return alignment.rowLength * ny * nz; }
    uint64_t nodeIndex(uint64_t x, uint64_t y, uint64_t z) const { return x + nx * (y + ny * z); }
    uint64_t paddedIndex(uint64_t x, uint64_t y, uint64_t z) const { return x + alignment.rowLength * (y + ny * z); }
    IGridIteratorVolume& getVolume() const { return *m_volume; }

private:
    std::unique_ptr<GridIteratorVolume> m_volume;
};

} // namespace bv::fittd
