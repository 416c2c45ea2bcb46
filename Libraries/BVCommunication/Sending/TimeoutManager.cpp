/*
 * Works out the global time limit once per process and keeps it in an atomic, where 0 means not
 * yet set.
 */
#include "BVCommunication/Sending/TimeoutManager.h"

#include "BVCommunication/Sending/Send.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Text/NumberText.h"

#include <atomic>

namespace bv::intern {

int TimeoutManager::getTimeout()
{
    static std::atomic<int> stored = 0;
    if (stored > 0)
        return stored;

    const std::string text = OperatingSystem::getEnvironmentVariableString("BRAVINE_GLOBAL_TIMEOUT");
    const std::optional<int> given = NumberText::parse<int>(text);

    // Stored before anything is logged, because a receiver of the record may send.
    int unset = 0;
    // Only one of several concurrent first calls replaces the 0; the others return its value and
    // log nothing. An empty optional compares below 0, so unset, unreadable, zero and negative
    // limits all store 30000.
    if (!stored.compare_exchange_strong(unset, given > 0 ? *given : msg::DefaultTimeout) || given > 0)
        return stored;

    const std::string fallback = "Setting global default timeout to " + std::to_string(msg::DefaultTimeout);
    if (text.empty())
        BV_LOG_INFO(fallback + " since no timeout was set in the environment");
    else if (given)
        BV_LOG_INFO(fallback + " since environment timeout is 0");
    else
        BV_LOG_ERROR("Failed to convert global timeout from environment: \"" + text + '"');
    return stored;
}

} // namespace bv::intern
