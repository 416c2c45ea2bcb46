#pragma once

#include <chrono>

namespace bv::docserver {

/// A large change is a series of transactions of about this length, between which other writers have their turn.
class TimeSlice {
public:
    bool isOver() const { return std::chrono::steady_clock::now() > m_end; }

private:
    std::chrono::steady_clock::time_point m_end = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
};

} // namespace bv::docserver
