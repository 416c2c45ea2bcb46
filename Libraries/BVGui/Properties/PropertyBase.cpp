/*
 * Implements what all properties share: the texts for flags and value handling, the JSON form,
 * merging and the lookup of additional data. Flags are stored as a list of names rather than as a
 * number, so the stored form does not depend on the bit values. The field table links the parts,
 * since its entries call the public conversions for flags and handling and the key-value helpers
 * for the data map.
 */
#include "BVGui/Properties/PropertyBase.h"

#include "BVCore/Json/JsonFields.h"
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

// An unknown flag is logged and gives "<null>". That fallback calls this method again with
// NoFlags, so the table must keep its entry for NoFlags, or the recursion would not end.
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

// The list follows the order of the table: IsHidden together with IsReadOnly gives "IsReadOnly",
// "IsHidden".
std::list<std::string> PropertyBase::toStringList(PropertyFlags flags)
{
    return listTexts(flagNames.texts, flags);
}

// Flags are combined with OR, so neither the order of the texts nor a repeated one matters, and an
// empty list gives no flags.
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

template <>
struct json::FieldTable<PropertyBase> {
    using Handling = PropertyBase::ValueHandlingType;
    // A property that does not say how its value is handled keeps the handling it had.
    static constexpr auto writeHandling = [](Writer& writer, const char* key, Handling handling) {
        writer.add(key, PropertyBase::toString(handling));
    };
    static constexpr auto readHandling = [](const ConstJsonObject& object, const char* key, Handling& handling) {
        if (exists(object, key))
            handling = PropertyBase::stringToValueHandlingType(getString(object, key));
    };
    // The data map becomes an array of pairs, so an entry "unit" with "mm" is written as {"Key":
    // "unit", "Value": "mm"}. Reading builds a new map and assigns it, which drops the entries
    // held before.
    static constexpr std::tuple fields{
        Field{"Tip", &PropertyBase::m_tip},
        Field{"Name", &PropertyBase::m_name},
        Field{"Title", &PropertyBase::m_title},
        Field{"SpecialType", &PropertyBase::m_specialType},
        CustomField{"Data", &PropertyBase::m_data, writeKeyValueMember, readKeyValueMember},
        ConvertedField{"Flags", &PropertyBase::m_flags,
                       [](PropertyBase::PropertyFlags flags) { return PropertyBase::toStringList(flags); },
                       [](const std::list<std::string>& texts) { return PropertyBase::stringListToFlags(texts); }},
        CustomField{"CurrentValueHandlingType", &PropertyBase::m_handling, writeHandling, readHandling}};
};

// The flags are written but not consulted, so a property with NoSerialize is written like any
// other when this is called.
void PropertyBase::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void PropertyBase::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

// Without MergeConfig nothing changes. With it the whole common part is taken over, name and flags
// included, and not just what is empty here.
void PropertyBase::mergeWith(const PropertyBase& other, MergeFlags flags)
{
    if (flags.has(MergeConfig))
        *this = other;
}

// A missing key is logged and gives an empty string, so the result alone does not tell it from an
// entry whose text is empty. The search uses find because operator[] would insert the key and
// cannot be called on a const map.
std::string PropertyBase::getAdditionalPropertyData(const std::string& key) const
{
    if (const auto entry = m_data.find(key); entry != m_data.end())
        return entry->second;
    BV_LOG_ERROR("Data not found");
    return {};
}

} // namespace bv
