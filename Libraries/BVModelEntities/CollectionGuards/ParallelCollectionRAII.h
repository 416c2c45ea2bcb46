#pragma once

#include "BVModelEntities/Export.h"
#include "BVSystem/Types/Flags.h"

#include <string>

namespace bv {

/// Switches DataBase between the collection that is current now and another one, such as another project's.
/// The switch holds for the whole process.
class BV_MODEL_ENTITIES_EXPORT ParallelCollectionRAII {
public:
    enum ConstructionFlag : uint64_t { SwitchOnConstruction = 1, ResetOnDestruction = 2 };
    using ConstructionFlags = Flags<ConstructionFlag>;
    friend BV_FLAG_OPERATORS(ConstructionFlag)

    ParallelCollectionRAII(std::string otherCollection, ConstructionFlags flags);
    /// The source does nothing any more.
    ParallelCollectionRAII(ParallelCollectionRAII&& other) noexcept;
    ~ParallelCollectionRAII();

    void switchToOther();
    void switchToInitial();
    void disableResetOnDestruction() { m_resetOnDestruction = false; }

private:
    enum class State { MovedFrom, OnInitial, OnOther };

    State m_state = State::OnInitial;
    bool m_resetOnDestruction;
    std::string m_initialCollection;
    std::string m_otherCollection;
};

} // namespace bv
