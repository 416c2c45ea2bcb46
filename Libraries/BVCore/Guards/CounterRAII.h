#pragma once

#include "BVCore/Guards/RAIIBase.h"

#include <type_traits>

namespace bv {

/// Raises a counter now and lowers it again when the guard ends. A negative step does the opposite.
template <typename T>
class CounterRAII : public RAIIBase {
public:
    explicit CounterRAII(T& counter, std::type_identity_t<T> step = 1) : m_counter(counter), m_step(step)
    {
        m_counter += m_step;
    }

    CounterRAII(CounterRAII&&) noexcept = default;
    ~CounterRAII() override { finalize(); }

protected:
    void execute() override { m_counter -= m_step; }

private:
    T& m_counter;
    T m_step;
};

} // namespace bv
