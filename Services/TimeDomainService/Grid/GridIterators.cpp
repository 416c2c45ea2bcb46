/*
 * Walks a box of nodes by keeping a running linear index, so that a step costs additions rather
 * than a full index computation. Each axis holds its range, its stride and the rewind that leads
 * from its last position back to its first. A subvolume copies the axes of another volume and
 * narrows them, and each accepted change restarts its walk at the new first node.
 */
#include "TimeDomainService/Grid/GridIterators.h"

namespace bv::fittd {

GridIteratorComponent::GridIteratorComponent(int64_t count, int64_t stride)
    : rewind(-(count - 1) * stride), stride(stride), current(0), first(0), last(count - 1)
{}

GridIteratorComponentSubspace::GridIteratorComponentSubspace(int64_t first, int64_t stride, int64_t last)
    : GridIteratorComponent(1, stride)
{
    // The base was built for a single position, so range and rewind are both replaced here.
    this->first = current = first;
    this->last = last;
    rewind = (first - last) * stride;
}

uint64_t IGridIteratorVolume::next()
{
    GridIteratorComponent* axis = x.get();
    if (axis->current >= axis->last) {
        // The rewind is zero or negative; unsigned wrap-around still gives the right index. With x
        // in 2..4 and a y stride of 10, index 14 goes back to 12, then the y step gives 22.
        current += axis->rewind;
        axis->current = axis->first;
        axis = y.get();
        if (axis->current >= axis->last) {
            current += axis->rewind;
            axis->current = axis->first;
            // z is never rewound, so a call at the last node leaves the box.
            axis = z.get();
        }
    }
    current += axis->stride;
    ++axis->current;
    return current;
}

void IGridIteratorVolume::reset()
{
    for (GridIteratorComponent* axis : {x.get(), y.get(), z.get()})
        axis->current = axis->first;
    current = start;
}

GridIteratorVolume::GridIteratorVolume(uint64_t nx, uint64_t ny, uint64_t nz, uint64_t strideY, uint64_t strideZ)
{
    x = std::make_unique<GridIteratorComponent>(nx, 1);
    y = std::make_unique<GridIteratorComponent>(ny, strideY);
    z = std::make_unique<GridIteratorComponent>(nz, strideZ);
    count = nx * ny * nz;
}

GridIteratorSubvolume::GridIteratorSubvolume(const IGridIteratorVolume& volume)
{
    const auto copy = [](const GridIteratorComponent& axis) {
        // Takes over the range, not the position that the source's walk has reached.
        return std::make_unique<GridIteratorComponentSubspace>(axis.first, axis.stride, axis.last);
    };
    x = copy(volume.getComponentX());
    y = copy(volume.getComponentY());
    z = copy(volume.getComponentZ());
    recompute();
}

bool GridIteratorSubvolume::setRange(GridIteratorComponent& axis, int64_t a, int64_t b)
{
    // Checked against the present range, so a narrowed axis cannot be widened again.
    if (b < a || b > axis.last || a < axis.first)
        return false;
    axis.first = axis.current = a;
    axis.last = b;
    // `recompute` leaves the rewinds alone, so this one must follow the new range here.
    axis.rewind = (a - b) * axis.stride;
    recompute();
    return true;
}

void GridIteratorSubvolume::recompute()
{
    count = static_cast<uint64_t>((x->last - x->first + 1) * (y->last - y->first + 1) * (z->last - z->first + 1));
    start = current = static_cast<uint64_t>(z->stride * z->first + y->stride * y->first + x->stride * x->first);
    x->current = x->first;
    y->current = y->first;
    z->current = z->first;
}

std::unique_ptr<IGridIteratorVolume> GridIteratorSubvolume::createLocalVolume() const
{
    const int64_t dx = x->last - x->first, dy = y->last - y->first, dz = z->last - z->first;
    // The strides are the box's own extents, so the local index runs from 0 without gaps.
    return std::make_unique<GridIteratorVolume>(dx + 1, dy + 1, dz + 1, dx + 1, (dx + 1) * (dy + 1));
}

} // namespace bv::fittd
