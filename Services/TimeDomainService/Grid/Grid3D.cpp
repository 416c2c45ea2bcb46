/*
 * Pads the rows of a grid to whole vectors and works out which lanes belong to which nodes.
 * GridAlignment chooses the width, and its mask follows from the resulting padding. Grid3D passes
 * the padded row length to its volume iterator, while numberOfNodes counts without padding.
 */
#include "TimeDomainService/Grid/Grid3D.h"

#include "TimeDomainService/Grid/CpuInfo.h"

#include <cmath>
#include <stdexcept>

namespace bv::fittd {

IntrinsicMask::IntrinsicMask(uint64_t vectorsPerRow, int32_t lanes, int32_t padding)
    : vectorsPerRow(vectorsPerRow), lanes(lanes), padding(padding)
{
    // Both ends are included; an end below the start gives an empty mask.
    const auto bits = [](int from, int to) {
        uint16_t mask = 0;
        for (int i = from; i <= to; ++i)
            mask = static_cast<uint16_t>(mask | (1u << i));
        return mask;
    };
    // For 13 nodes in 8 lanes there are two vectors and 3 lanes of padding, so 5 are used: `first`
    // skips lane 0, and `last` covers lanes 0 to 3, leaving out the row's final node.
    const int used = lanes - padding;
    full = 1;
    if (vectorsPerRow == 1) {
        full = bits(0, used - 2);
        first = bits(1, used - 2);
    } else {
        full = bits(0, lanes - 1);
        first = bits(1, lanes - 1);
        last = padding != 0 ? bits(0, used - 2) : bits(0, lanes - 2);
    }
}

int IntrinsicMask::bit(uint16_t mask, int i) const
{
    if (i < 0 || i > lanes - 1)
        throw std::runtime_error("Intrinsic Mask length doesn't include the requested bit.");
    return (mask >> i) & 1;
}

GridAlignment::GridAlignment(int32_t requested, uint64_t nx)
{
    const CpuInfo& cpu = CpuInfo::instance();
    const auto pad = [&](int32_t width, int32_t laneCount) {
        alignment = width;
        lanes = laneCount;
        // For example, 100 nodes in 16 lanes give 7 vectors, a row of 112 and a padding of 12.
        vectorsPerRow = static_cast<uint64_t>(std::ceil(static_cast<float>(nx) / static_cast<float>(laneCount)));
        rowLength = vectorsPerRow * static_cast<uint64_t>(laneCount);
        padding = rowLength - nx;
        mask = std::make_shared<IntrinsicMask>(vectorsPerRow, lanes, static_cast<int32_t>(padding));
    };
    // A request for 512 falls back to 256 and then to unpadded rows, depending on the processor.
    if (requested == 512 && cpu.canRunAvx512())
        pad(512, 16);
    else if ((requested == 512 || requested == 256) && cpu.canRunAvx2())
        pad(256, 8);
    else
        rowLength = nx;
}

Grid3D::Grid3D(uint64_t nx, uint64_t ny, uint64_t nz, int32_t requestedAlignment)
    : nx(nx), ny(ny), nz(nz), numberOfNodes(nx * ny * nz), alignment(requestedAlignment, nx),
      m_volume(std::make_unique<GridIteratorVolume>(nx, ny, nz, alignment.rowLength, alignment.rowLength * ny))
{}

} // namespace bv::fittd
