#pragma once

#include "BVCore/Json/JsonTypes.h"

#include <cstdint>

namespace bv::hubdirectory {

/// How full a site's memory is, in percent. Until it has reported, a site counts as full.
class LoadInformation {
public:
    /// Reads the four memory figures of a request. False, and nothing changes, when one of them is unusable.
    bool updateSystemUsageValues(const JsonValue& request);

    /// The usage of the fuller kind of memory.
    double getLoad() const;

    static double computeUsage(uint64_t total, uint64_t available);

private:
    double m_physicalMemoryUsage = 100.0;
    double m_virtualMemoryUsage = 100.0;
};

} // namespace bv::hubdirectory
