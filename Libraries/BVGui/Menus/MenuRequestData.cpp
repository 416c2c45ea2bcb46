/*
 * Creates request data of the right kind from JSON and keeps the map from class name to creator
 * behind it. Registrars fill the map; fromJson() then looks up "ClassName", lets the creator build
 * an empty object and has that object read its own fields. Writing puts the class name next to the
 * fields, which lets the result be read back.
 */
#include "BVGui/Menus/MenuRequestData.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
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

    // The creator passes no data on, so the entity and the stored view type arrive only with the
    // virtual call that follows.
    std::unique_ptr<MenuRequestData> data = found->second();
    data->setFromJsonObject(object);
    return data;
}

std::unique_ptr<MenuRequestData> MenuRequestData::fromJson(const std::string& text)
{
    JsonDocument document;
    // Valid JSON whose root is an array or a plain value is refused too, since the other overload
    // needs an object.
    if (!document.fromJson(text) || !document.IsObject()) {
        BV_LOG_ERROR("Failed to parse JSON string for MenuRequestData.");
        return nullptr;
    }
    return fromJson(document.getConstObject());
}

template <>
struct json::FieldTable<MenuRequestData> {
    using ViewType = MenuRequestData::ViewType;
    // The view type is stored as an unsigned 64-bit number. Reading narrows it to 32 bits first,
    // so that a negative value survives: -1 is written as 18446744073709551615 and comes back as
    // -1.
    static constexpr std::tuple fields{
        BaseFields<BasicEntityInformation>{}, WrittenValue{"ClassName", &MenuRequestData::getClassName},
        ConvertedField{"ViewType", &MenuRequestData::m_viewType,
                       [](ViewType type) { return static_cast<uint64_t>(type); },
                       [](uint64_t number) { return static_cast<ViewType>(static_cast<int32_t>(number)); }}};
};

void MenuRequestData::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void MenuRequestData::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void MenuRequestData::registerClass(const std::string& className, Creator creator)
{
    // try_emplace leaves an existing entry alone, so the first registration of a name wins and a
    // later one is only logged.
    if (!getRegisteredClasses().try_emplace(className, std::move(creator)).second)
        BV_LOG_ERROR("Class with name \"" << className << "\" is already registered.");
}

std::map<std::string, MenuRequestData::Creator>& MenuRequestData::getRegisteredClasses()
{
    // Registrars in other source files call this during static initialisation, in no fixed order
    // between files. A local static exists from the first call on, whichever comes first.
    static std::map<std::string, Creator> classes;
    return classes;
}

} // namespace bv
