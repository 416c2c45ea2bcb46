#pragma once

#include "BVCore/Guards/RAIIBase.h"

#include <functional>

namespace bv {

/// Calls a function when it ends. Either function may be empty.
class BV_CORE_EXPORT FunctionRAII : public RAIIBase {
public:
    explicit FunctionRAII(std::function<void()> onEnd) : m_onEnd(std::move(onEnd)) {}

    /// Calls onStart at once.
    FunctionRAII(const std::function<void()>& onStart, std::function<void()> onEnd) : m_onEnd(std::move(onEnd))
    {
        if (onStart)
            onStart();
    }

    FunctionRAII(FunctionRAII&&) noexcept = default;
    ~FunctionRAII() override { finalize(); }

    bool isValid() const override { return m_onEnd && RAIIBase::isValid(); }

protected:
    void execute() override { m_onEnd(); }
    void invalidate() override { m_onEnd = nullptr; }

private:
    std::function<void()> m_onEnd;
};

} // namespace bv
