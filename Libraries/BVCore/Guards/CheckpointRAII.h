#pragma once

#include "BVCore/Guards/RAIIBase.h"

namespace bv {

/// Gives a variable back the value that it has now.
template <typename T>
class CheckpointRAII : public RAIIBase {
public:
    explicit CheckpointRAII(T& target) : m_target(target), m_recorded(target) {}
    CheckpointRAII(CheckpointRAII&&) = default;
    ~CheckpointRAII() override { finalize(); }

protected:
    void execute() override { m_target = std::move(m_recorded); }

private:
    T& m_target;
    T m_recorded;
};

} // namespace bv
