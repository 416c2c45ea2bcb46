#pragma once

#include <cstdint>
#include <memory>

namespace bv::fittd {

/// The positions of one axis of a box of nodes, and what a step along it adds to the linear index.
class GridIteratorComponent {
public:
    /// An axis of `count` positions starting at 0.
    GridIteratorComponent(int64_t count, int64_t stride);
    virtual ~GridIteratorComponent() = default;

    int64_t rewind;
    int64_t stride;
    int64_t current;
    int64_t first;
    int64_t last;
};

/// An axis whose range can be narrowed.
class GridIteratorComponentSubspace : public GridIteratorComponent {
public:
    GridIteratorComponentSubspace(int64_t first, int64_t stride, int64_t last);
};

/// Walks a box of nodes, x fastest, and gives the linear index of each. Callers stop at the last node: `isLast`.
class IGridIteratorVolume {
public:
    virtual ~IGridIteratorVolume() = default;

    uint64_t next();
    void reset();
    bool isLast() const { return x->current >= x->last && y->current >= y->last && z->current >= z->last; }

    uint64_t getCount() const { return count; }
    uint64_t getCurrent() const { return current; }
    uint64_t getStart() const { return start; }
    const GridIteratorComponent& getComponentX() const { return *x; }
    const GridIteratorComponent& getComponentY() const { return *y; }
    const GridIteratorComponent& getComponentZ() const { return *z; }

protected:
    uint64_t count = 0;
    uint64_t current = 0;
    uint64_t start = 0;
    std::unique_ptr<GridIteratorComponent> x, y, z;
};

/// A whole box.
class GridIteratorVolume : public IGridIteratorVolume {
public:
    GridIteratorVolume(uint64_t nx, uint64_t ny, uint64_t nz, uint64_t strideY, uint64_t strideZ);
};

/// A box inside another, narrowed axis by axis.
class GridIteratorSubvolume : public IGridIteratorVolume {
public:
    explicit GridIteratorSubvolume(const IGridIteratorVolume& volume);

    /// False, and no change, when the range is reversed or leaves the axis' present range.
    bool setRangeX(int64_t a, int64_t b) { return setRange(*x, a, b); }
    bool setRangeY(int64_t a, int64_t b) { return setRange(*y, a, b); }
    bool setRangeZ(int64_t a, int64_t b) { return setRange(*z, a, b); }

    /// The same box in the compact index space of an array that holds its values in iteration order.
    std::unique_ptr<IGridIteratorVolume> createLocalVolume() const;

private:
    bool setRange(GridIteratorComponent& axis, int64_t a, int64_t b);
    void recompute();
};

} // namespace bv::fittd
