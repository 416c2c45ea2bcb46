#pragma once

#include "BVCore/Guards/RAIIBase.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace bv {

/// Logs how long a scope took, as a record with the flag TEST_LOG.
class BV_CORE_EXPORT RuntimeIntervalTestLog : public RAIIBase {
public:
    explicit RuntimeIntervalTestLog(std::string prefix = "took ", std::string suffix = {})
        : m_prefix(std::move(prefix)), m_suffix(std::move(suffix))
    {}

    RuntimeIntervalTestLog(RuntimeIntervalTestLog&&) noexcept = default;
    ~RuntimeIntervalTestLog() override { finalize(); }

    void setPrefix(std::string prefix) { m_prefix = std::move(prefix); }
    void setSuffix(std::string suffix) { m_suffix = std::move(suffix); }

    /// In milliseconds.
    std::uint64_t currentRuntime() const;

    /// The prefix, the time in words, and the suffix.
    std::string currentRuntimeString() const;

protected:
    void execute() override;
    void invalidate() override;

private:
    std::string m_prefix;
    std::string m_suffix;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace bv
