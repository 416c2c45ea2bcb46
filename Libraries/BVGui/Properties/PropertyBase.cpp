#include "BVGui/Properties/PropertyBase.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/KeyValueArray.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using Flag = PropertyBase::PropertyFlag;
using Handling = PropertyBase::ValueHandlingType;

// In the order in which they are written, which is not that of the bits.
constexpr auto flagNames = makeEnumNames<Flag>("Unknown PropertyBase Flag", Flag::NoFlags,
                                               {
                                                   {Flag::NoFlags, "<null>"},
                                                   {Flag::IsReadOnly, "IsReadOnly"},
                                                   {Flag::IsHidden, "IsHidden"},
                                                   {Flag::IsProtected, "IsProtected"},
                                                   {Flag::HasInputError, "HasInputError"},
                                                   {Flag::HasMultipleValues, "HasMultipleValues"},
                                                   {Flag::IsDeletable, "IsDeletable"},
                                                   {Flag::AllowCustomValues, "AllowCustomValues"},
                                                   {Flag::AllowMultiselection, "AllowMultiselection"},
                                                   {Flag::GroupChanges, "GroupChanges"},
                                                   {Flag::NoSerialize, "NoSerialize"},
                                               });

constexpr auto handlingNames = makeEnumNames<Handling>("Unknown value handling type", Handling::Value,
                                                       {{Handling::Value, "Value"}, {Handling::Action, "Action"}});

} // namespace

std::string PropertyBase::toString(PropertyFlag flag)
{
    if (const auto text = flagNames.texts.findText(flag))
        return std::string(*text);
    BV_LOG_ERROR("Unknown PropertyBase Flag");
    return toString(NoFlags);
}

PropertyBase::PropertyFlag PropertyBase::stringToFlag(std::string_view text)
{
    return flagNames.toValue(text);
}

std::list<std::string> PropertyBase::toStringList(PropertyFlags flags)
{
    return listTexts(flagNames.texts, flags);
}

PropertyBase::PropertyFlags PropertyBase::stringListToFlags(const std::list<std::string>& texts)
{
    PropertyFlags flags;
    for (const std::string& text : texts)
        flags |= stringToFlag(text);
    return flags;
}

std::string PropertyBase::toString(ValueHandlingType type)
{
    return handlingNames.toText(type);
}

PropertyBase::ValueHandlingType PropertyBase::stringToValueHandlingType(std::string_view text)
{
    return handlingNames.toValue(text);
}

void PropertyBase::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer writer(object, allocator);
    writer.add("Tip", m_tip).add("Name", m_name).add("Title", m_title).add("SpecialType", m_specialType);
    writeKeyValueArray(writer, "Data", m_data);
    writer.add("Flags", toStringList(m_flags)).add("CurrentValueHandlingType", toString(m_handling));
}

void PropertyBase::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("Tip", m_tip)
        .read("Name", m_name)
        .read("Title", m_title)
        .read("SpecialType", m_specialType);
    m_data = readKeyValueArray<decltype(m_data)>(object, "Data");
    m_flags = stringListToFlags(json::getStringList(object, "Flags"));
    if (json::exists(object, "CurrentValueHandlingType"))
        m_handling = stringToValueHandlingType(json::getString(object, "CurrentValueHandlingType"));
}

void PropertyBase::mergeWith(const PropertyBase& other, MergeFlags flags)
{
    if (flags.has(MergeConfig))
        *this = other;
}

std::string PropertyBase::getAdditionalPropertyData(const std::string& key) const
{
    if (const auto entry = m_data.find(key); entry != m_data.end())
        return entry->second;
    BV_LOG_ERROR("Data not found");
    return {};
}

} // namespace bv
