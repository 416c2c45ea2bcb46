#include "HubDirectoryService/LoadInformation.h"

#include "BVCommunication/Actions/Directory.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Text/NumberText.h"

#include <algorithm>

namespace bv::hubdirectory {

bool LoadInformation::updateSystemUsageValues(const JsonValue& request)
{
    using namespace keys::directory;
    const auto figure = [&](const char* key) { return NumberText::parse<uint64_t>(json::getString(request, key)); };
    const auto allFigures = [](const auto& test, const char* complaint) {
        for (const char* key :
             {PhysicalMemoryAvailable, VirtualMemoryAvailable, PhysicalMemoryTotal, VirtualMemoryTotal}) {
            if (!test(key)) {
                BV_LOG_WARNING(complaint << key);
                return false;
            }
        }
        return true;
    };

    if (!allFigures([&](const char* key) { return json::exists(request, key); }, "JSON member missing: ") ||
        !allFigures([&](const char* key) { return json::isString(request, key); }, "JSON member is not a string: ") ||
        !allFigures(figure, "Convert failed for: "))
        return false;

    m_physicalMemoryUsage = computeUsage(*figure(PhysicalMemoryTotal), *figure(PhysicalMemoryAvailable));
    m_virtualMemoryUsage = computeUsage(*figure(VirtualMemoryTotal), *figure(VirtualMemoryAvailable));
    return true;
}

double LoadInformation::getLoad() const
{
    return std::max(m_physicalMemoryUsage, m_virtualMemoryUsage);
}

double LoadInformation::computeUsage(uint64_t total, uint64_t available)
{
    if (total == 0 || available > total)
        return 100.0;
    return static_cast<double>(total - available) / static_cast<double>(total) * 100.0;
}

} // namespace bv::hubdirectory
