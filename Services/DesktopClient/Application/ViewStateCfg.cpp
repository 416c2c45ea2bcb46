#include "DesktopClient/Application/ViewStateCfg.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"

ViewStateCfg ViewStateCfg::fromJson(const std::string& text)
{
    if (text.empty())
        return {};
    const auto fallBack = [](const char* reason) {
        BV_LOG_WARNING(std::string("Invalid view state ") + reason + ". Fallback to default state.");
        return ViewStateCfg();
    };

    bv::JsonDocument document;
    if (!document.fromJson(text))
        return fallBack("format");
    if (document.IsArray())
        return fallBack("syntax");
    const bv::JsonValue& root = document.getRoot();
    if (!root.HasMember("Version") || !root.HasMember("ViewCfg"))
        return fallBack("structure");
    if (!root["Version"].IsString() || !root["ViewCfg"].IsString())
        return fallBack("members");
    if (std::string_view(root["Version"].GetString(), root["Version"].GetStringLength()) != "1")
        return fallBack("version");
    return ViewStateCfg(std::string(root["ViewCfg"].GetString(), root["ViewCfg"].GetStringLength()));
}

std::string ViewStateCfg::toJson() const
{
    bv::JsonDocument document;
    document.add("Version", std::string("1")).add("ViewCfg", m_viewConfiguration);
    return document.toJson();
}
