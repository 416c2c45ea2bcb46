#pragma once

#include "BVCore/Logging/LogMessage.h"

#include <deque>
#include <optional>

namespace bv::logger {

/// Log records in the order of their arrival. When it is full, the oldest make room. It has no lock.
class RecordBuffer {
public:
    explicit RecordBuffer(size_t maxRecords = 20'000, size_t maxBytes = 32 << 20)
        : m_maxRecords(maxRecords), m_maxBytes(maxBytes)
    {}

    /// A text that would crowd out a great many others is cut short.
    void add(LogMessage record);

    std::optional<LogMessage> takeOldest();

    const std::deque<LogMessage>& getRecords() const { return m_records; }

private:
    size_t m_maxRecords;
    size_t m_maxBytes;
    size_t m_bytes = 0;
    std::deque<LogMessage> m_records;
};

} // namespace bv::logger
