#include "BVGui/Menus/MenuRequestData.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv {

std::unique_ptr<MenuRequestData> MenuRequestData::fromJson(const ConstJsonObject& object)
{
    const std::string className = json::getString(object, "ClassName");
    const auto found = getRegisteredClasses().find(className);
    if (found == getRegisteredClasses().end()) {
        BV_LOG_ERROR("No registered MenuRequestData class found for class name \"" << className << "\".");
        return nullptr;
    }

    std::unique_ptr<MenuRequestData> data = found->second();
    data->setFromJsonObject(object);
    return data;
}

std::unique_ptr<MenuRequestData> MenuRequestData::fromJson(const std::string& text)
{
    JsonDocument document;
    if (!document.fromJson(text) || !document.IsObject()) {
        BV_LOG_ERROR("Failed to parse JSON string for MenuRequestData.");
        return nullptr;
    }
    return fromJson(document.getConstObject());
}

void MenuRequestData::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    BasicEntityInformation::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("ClassName", getClassName()).add("ViewType", static_cast<uint64_t>(m_viewType));
}

void MenuRequestData::setFromJsonObject(const ConstJsonObject& object)
{
    BasicEntityInformation::setFromJsonObject(object);
    m_viewType = static_cast<ViewType>(static_cast<int32_t>(json::getUInt64(object, "ViewType")));
}

void MenuRequestData::registerClass(const std::string& className, Creator creator)
{
    if (!getRegisteredClasses().try_emplace(className, std::move(creator)).second)
        BV_LOG_ERROR("Class with name \"" << className << "\" is already registered.");
}

std::map<std::string, MenuRequestData::Creator>& MenuRequestData::getRegisteredClasses()
{
    static std::map<std::string, Creator> classes;
    return classes;
}

} // namespace bv
