/*
 * Converts the settings of a project comparison to JSON and back. The flags are stored as a list
 * of texts, not as a number, and one table serves both directions. Unknown texts are logged and
 * passed over, so reading goes on with the rest.
 */
#include "BVCore/Project/ProjectCompareConfig.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EnumTexts.h"

namespace bv {

namespace {

// These texts are part of the stored form: changing one makes existing data unreadable for that
// flag. A new flag needs an entry here, or toStringList leaves it out without a word.
constexpr auto flagTexts = makeEnumTexts<ProjectCompareConfig::ProjectCompareFlag>({
    {ProjectCompareConfig::CompareProperties, "CompareProperties"},
    {ProjectCompareConfig::CompareData, "CompareData"},
    {ProjectCompareConfig::CompareResults, "CompareResults"},
});

} // namespace

std::string ProjectCompareConfig::toString(ProjectCompareFlag flag)
{
    const auto text = flagTexts.findText(flag);
    // NoFlags has no entry in the table but is a valid value, so it gives an empty text without an
    // error.
    if (!text && flag != NoFlags)
        BV_LOG_ERROR("Unknown ProjectCompareConfig::ProjectCompareFlag value: " << static_cast<int64_t>(flag));
    return std::string(text.value_or(""));
}

std::list<std::string> ProjectCompareConfig::toStringList(ProjectCompareFlags flags)
{
    std::list<std::string> texts;
    // The list follows the order of the table, whatever the order in which the flags were set, so
    // equal flags give equal JSON.
    for (const auto& [flag, text] : flagTexts) {
        if (flags.has(flag))
            texts.emplace_back(text);
    }
    return texts;
}

ProjectCompareConfig::ProjectCompareFlag ProjectCompareConfig::stringToProjectCompareFlag(const std::string& text)
{
    const auto flag = flagTexts.findValue(text);
    if (!flag)
        BV_LOG_ERROR("Unknown ProjectCompareConfig flag string \"" + text + "\"");
    return flag.value_or(NoFlags);
}

ProjectCompareConfig::ProjectCompareFlags
ProjectCompareConfig::stringListToProjectCompareFlags(const std::list<std::string>& texts)
{
    ProjectCompareFlags flags;
    // Repeated texts do no harm, since they set the same flag again. An unknown one contributes
    // NoFlags: "CompareData" with "Other" leaves CompareData and one logged error.
    for (const std::string& text : texts)
        flags.set(stringToProjectCompareFlag(text));
    return flags;
}

template <>
struct json::FieldTable<ProjectCompareConfig> {
    // The flags go through the two list conversions above, so the JSON member is an array of
    // texts; the target's name and version are stored as they are.
    static constexpr std::tuple fields{
        Field{"TargetProjectName", &ProjectCompareConfig::m_targetProjectName},
        Field{"TargetProjectVersion", &ProjectCompareConfig::m_targetProjectVersion},
        ConvertedField{"Flags", &ProjectCompareConfig::m_flags,
                       [](const auto& value) { return ProjectCompareConfig::toStringList(value); },
                       [](const auto& form) { return ProjectCompareConfig::stringListToProjectCompareFlags(form); }}};
};

void ProjectCompareConfig::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ProjectCompareConfig::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
