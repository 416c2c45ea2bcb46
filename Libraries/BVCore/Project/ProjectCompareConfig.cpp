#include "BVCore/Project/ProjectCompareConfig.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EnumTexts.h"

namespace bv {

namespace {

constexpr auto flagTexts = makeEnumTexts<ProjectCompareConfig::ProjectCompareFlag>({
    {ProjectCompareConfig::CompareProperties, "CompareProperties"},
    {ProjectCompareConfig::CompareData, "CompareData"},
    {ProjectCompareConfig::CompareResults, "CompareResults"},
});

} // namespace

std::string ProjectCompareConfig::toString(ProjectCompareFlag flag)
{
    const auto text = flagTexts.findText(flag);
    if (!text && flag != NoFlags)
        BV_LOG_ERROR("Unknown ProjectCompareConfig::ProjectCompareFlag value: " << static_cast<int64_t>(flag));
    return std::string(text.value_or(""));
}

std::list<std::string> ProjectCompareConfig::toStringList(ProjectCompareFlags flags)
{
    std::list<std::string> texts;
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
    for (const std::string& text : texts)
        flags.set(stringToProjectCompareFlag(text));
    return flags;
}

void ProjectCompareConfig::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("TargetProjectName", m_targetProjectName)
        .add("TargetProjectVersion", m_targetProjectVersion)
        .add("Flags", toStringList(m_flags));
}

void ProjectCompareConfig::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("TargetProjectName", m_targetProjectName)
        .read("TargetProjectVersion", m_targetProjectVersion);
    m_flags = stringListToProjectCompareFlags(json::getStringList(object, "Flags"));
}

} // namespace bv
