/*
 * Converts browse modes to and from their names, with ReadFile as the answer to a miss.
 */
#include "BVGui/Types/PathBrowseMode.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* pathBrowseModeComplaint = "Unknown browse mode";

// The names contain spaces, so "ReadFile" is not a row here.
constexpr auto pathBrowseModeTexts = makeEnumTexts<PathBrowseMode>({
    {PathBrowseMode::ReadFile, "Read File"},
    {PathBrowseMode::WriteFile, "Write File"},
    {PathBrowseMode::Directory, "Directory"},
});

} // namespace

std::string toString(PathBrowseMode mode)
{
    if (const auto text = pathBrowseModeTexts.findText(mode))
        return std::string(*text);
    BV_LOG_ERROR(pathBrowseModeComplaint);
    // Calls itself once more, which ends because ReadFile has a row; without that row the
    // recursion would not stop.
    return toString(PathBrowseMode::ReadFile);
}

PathBrowseMode stringToPathBrowseMode(std::string_view text)
{
    if (const auto mode = pathBrowseModeTexts.findValue(text))
        return *mode;
    BV_LOG_ERROR(pathBrowseModeComplaint);
    return PathBrowseMode::ReadFile;
}

} // namespace bv
