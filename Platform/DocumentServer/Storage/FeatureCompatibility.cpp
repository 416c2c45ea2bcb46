/*
 * Holds a version string in memory and in a small text file: construction reads the file if there
 * is one, and a change writes the file and then the member. Both paths accept only what
 * `isVersion` does.
 */
#include "DocumentServer/Storage/FeatureCompatibility.h"

#include "BVSystem/Files/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace bv::docserver {

namespace {

constexpr char fileName[] = "featureCompatibilityVersion";

std::string trimmed(std::string text)
{
    const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    // `base()` of the last non-blank character's reverse iterator points just behind it. Blank
    // text becomes empty, which `isVersion` refuses.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isBlank).base(), text.end());
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isBlank));
    return text;
}

} // namespace

FeatureCompatibility::FeatureCompatibility(const std::filesystem::path& dataFolder, std::string releaseVersion)
    : m_file(dataFolder / fileName), m_version(std::move(releaseVersion))
{
    std::error_code error;
    if (!std::filesystem::exists(m_file, error))
        return;
    m_version = trimmed(FileSystem::readFile(m_file));
    if (!isVersion(m_version))
        throw std::runtime_error(m_file.string() + " holds no feature compatibility version");
}

std::string FeatureCompatibility::getVersion() const
{
    const std::lock_guard lock(m_lock);
    return m_version;
}

void FeatureCompatibility::setVersion(const std::string& version)
{
    if (!isVersion(version))
        throw std::runtime_error("Invalid feature compatibility version value '" + version + "'");
    const std::lock_guard lock(m_lock);
    // The file goes first: if this throws, `m_version` still holds the old value.
    FileSystem::replaceFile(m_file, version + "\n");
    m_version = version;
}

bool FeatureCompatibility::isVersion(std::string_view text)
{
    const size_t point = text.find('.');
    const auto isNumber = [](std::string_view part) {
        return !part.empty() && part.size() < 4 &&
               std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    // Without the `npos` test "7" would pass, since `npos + 1` wraps to 0 and both parts would be
    // the whole text. "7.0.1" fails because its second part, "0.1", contains a point.
    return point != std::string_view::npos && isNumber(text.substr(0, point)) && isNumber(text.substr(point + 1));
}

} // namespace bv::docserver
