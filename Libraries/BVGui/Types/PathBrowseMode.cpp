#include "BVGui/Types/PathBrowseMode.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* complaint = "Unknown browse mode";

constexpr auto texts = makeEnumTexts<PathBrowseMode>({
    {PathBrowseMode::ReadFile, "Read File"},
    {PathBrowseMode::WriteFile, "Write File"},
    {PathBrowseMode::Directory, "Directory"},
});

} // namespace

std::string toString(PathBrowseMode mode)
{
    if (const auto text = texts.findText(mode))
        return std::string(*text);
    BV_LOG_ERROR(complaint);
    return toString(PathBrowseMode::ReadFile);
}

PathBrowseMode stringToPathBrowseMode(std::string_view text)
{
    if (const auto mode = texts.findValue(text))
        return *mode;
    BV_LOG_ERROR(complaint);
    return PathBrowseMode::ReadFile;
}

} // namespace bv
