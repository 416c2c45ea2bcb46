/*
 * Measures the time since construction on the steady clock, which clock changes do not disturb,
 * and logs it as a test record.
 */
#include "BVCore/Logging/RuntimeIntervalTestLog.h"

#include "BVCore/Logging/Log.h"
#include "BVSystem/Time/DateTime.h"

namespace bv {

std::uint64_t RuntimeIntervalTestLog::currentRuntime() const
{
    // Dividing two durations gives a plain count, cut to whole milliseconds.
    return (std::chrono::steady_clock::now() - m_start) / std::chrono::milliseconds(1);
}

std::string RuntimeIntervalTestLog::currentRuntimeString() const
{
    return m_prefix + DateTime::intervalToString(static_cast<std::int64_t>(currentRuntime())) + m_suffix;
}

void RuntimeIntervalTestLog::execute()
{
    BV_LOG_TEST(currentRuntimeString());
}

void RuntimeIntervalTestLog::invalidate()
{
    m_prefix.clear();
    m_suffix.clear();
}

} // namespace bv
