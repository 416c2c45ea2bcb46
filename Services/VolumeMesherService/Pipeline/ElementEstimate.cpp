#include "VolumeMesherService/Pipeline/ElementEstimate.h"

#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bv::tetMesher {

namespace {

constexpr double bytesPerElement = 1024;

} // namespace

void ElementEstimate::addVolume(double volume, double size, const std::string& setting, const std::string& owner)
{
    if (volume > 0)
        add(volume * 6 * std::sqrt(2.0) / (size * size * size), setting, owner);
}

void ElementEstimate::addSurface(double area, double size, const std::string& setting, const std::string& owner)
{
    if (area > 0)
        add(area * 4 / (std::sqrt(3.0) * size * size), setting, owner);
}

void ElementEstimate::add(double elements, const std::string& setting, const std::string& owner)
{
    // A size of 0 or below, or one whose count overflows, asks for more than any machine holds.
    if (!(elements >= 0))
        elements = std::numeric_limits<double>::infinity();
    m_total += elements;
    m_bySetting["\"" + setting + "\" of " + (owner.empty() ? m_meshName : owner)] += elements;
}

double ElementEstimate::getMostElements()
{
    return std::floor(double(OperatingSystem::getTotalPhysicalMemory()) / bytesPerElement);
}

void ElementEstimate::refuseAboveLimit() const
{
    const double most = getMostElements();
    if (m_total <= most || m_bySetting.empty())
        return;
    const auto largest = std::max_element(m_bySetting.begin(), m_bySetting.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::string asked =
        std::isfinite(m_total) ? "about " + NumberText::toGeneral(m_total, 2) : std::string("more than 1e+308");
    throw "ERROR: " + largest->first + " asks for " + asked +
        " elements; at most " + std::to_string(uint64_t(most)) + " can be meshed on this machine.\n";
}

} // namespace bv::tetMesher
