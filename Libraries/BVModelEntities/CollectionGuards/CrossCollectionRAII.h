#pragma once

#include "BVModelEntities/CollectionGuards/ParallelCollectionRAII.h"

namespace bv {

/// Makes another collection the current one of DataBase while it lives.
class CrossCollectionRAII {
public:
    explicit CrossCollectionRAII(std::string collection)
        : m_guard(std::move(collection),
                  ParallelCollectionRAII::SwitchOnConstruction | ParallelCollectionRAII::ResetOnDestruction)
    {}

private:
    ParallelCollectionRAII m_guard;
};

} // namespace bv
