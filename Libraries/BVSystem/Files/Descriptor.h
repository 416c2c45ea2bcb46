#pragma once

#include <unistd.h>

#include <utility>

namespace bv {

/// Owns a file descriptor. A negative number, as a failed call returns it, stands for none.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : m_number(number) {}
    Descriptor(Descriptor&& other) noexcept : m_number(std::exchange(other.m_number, -1)) {}
    ~Descriptor() { close(); }

    Descriptor& operator=(Descriptor other) noexcept
    {
        std::swap(m_number, other.m_number);
        return *this;
    }

    int get() const { return m_number; }
    bool isOpen() const { return m_number >= 0; }
    /// Hands the descriptor to the caller, who closes it.
    int release() { return std::exchange(m_number, -1); }

    /// False when the system reports a write error only now.
    bool close() { return !isOpen() || ::close(std::exchange(m_number, -1)) == 0; }

private:
    int m_number = -1;
};

} // namespace bv
