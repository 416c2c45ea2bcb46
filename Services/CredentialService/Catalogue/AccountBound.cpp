/*
 * Reads a limit for each account from an environment variable, and uses the caller's number when
 * the text is not a whole number above 0.
 */
#include "CredentialService/Catalogue/AccountBound.h"

#include "BVCore/Logging/Log.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Text/NumberText.h"

#include <optional>
#include <string>

namespace bv::credentials {

int64_t readAccountBound(const char* name, int64_t fallback)
{
    const std::string text = OperatingSystem::getEnvironmentVariableString(name);
    const std::optional<int64_t> value = NumberText::parse<int64_t>(text);
    if (value && *value > 0)
        return *value;
    // An empty text falls back silently, while "0" or "many" falls back with a warning.
    if (!text.empty())
        BV_LOG_WARNING(name << " is not a whole number above 0: \"" << text << "\". It is " << fallback << '.');
    return fallback;
}

} // namespace bv::credentials
