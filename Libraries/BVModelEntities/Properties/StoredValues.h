#pragma once

#include "BVCore/Json/Json.h"
#include "BVCore/Types/UID.h"
#include "BVGui/Properties/PropertyBase.h"

#include <limits>

/// Members that several types of property store in the same way.
namespace bv::storedValues {

/// Takes any number, and the null that a JSON text has in place of a NaN. Anything else is logged.
inline double getNumber(const ConstJsonObject& object, json::Key key, double fallback = 0.0)
{
    const JsonValue* value = json::find(object, key);
    if (value && value->IsNull())
        return std::numeric_limits<double>::quiet_NaN();
    return value && value->IsNumber() ? value->GetDouble() : json::getDouble(object, key, fallback);
}

/// Takes the signed form of the database as well as the unsigned one of messages.
inline UID getID(const ConstJsonObject& object, json::Key key)
{
    return json::isInt64(object, key) ? static_cast<UID>(json::getInt64(object, key)) : json::getUInt64(object, key);
}

using Option = std::pair<std::string, PropertyBase::ValueHandlingType>;

inline void writeOptions(json::Writer& writer, std::string_view name, const std::vector<Option>& options)
{
    writer.addObjects(name, options, [](json::Writer& entry, const Option& option) {
        entry.add("V", option.first).add("T", PropertyBase::toString(option.second));
    });
}

/// A plain text is an option that is no action.
inline Option readOption(const JsonValue& entry)
{
    if (entry.IsString())
        return {{entry.GetString(), entry.GetStringLength()}, PropertyBase::ValueHandlingType::Value};
    std::string text = json::getString(entry, "V");
    return {std::move(text), PropertyBase::stringToValueHandlingType(json::getString(entry, "T", "Value"))};
}

/// The settings that integers and doubles share. `readBound(key, fallback)` reads one end of the range.
template <typename Number, typename ReadBound>
void readNumberSettings(Number& number, const ConstJsonObject& object, ReadBound readBound)
{
    using Limits = std::numeric_limits<decltype(number.getValue())>;
    if (json::exists(object, "MinValue"))
        number.setMin(readBound("MinValue", Limits::lowest()));
    if (json::exists(object, "MaxValue"))
        number.setMax(readBound("MaxValue", Limits::max()));
    if (json::exists(object, "AllowCustom"))
        number.setAllowCustomValues(json::getBool(object, "AllowCustom", true));
    if (json::exists(object, "Suffix"))
        number.setSuffix(json::getString(object, "Suffix"));
}

template <typename Number>
json::Writer writeNumber(const Number& number, JsonValue& object, JsonAllocator& allocator)
{
    return json::Writer(object, allocator)
        .add("Value", number.getValue())
        .add("AllowCustom", number.getAllowCustomValues())
        .add("MinValue", number.getMin())
        .add("MaxValue", number.getMax())
        .add("Suffix", number.getSuffix());
}

} // namespace bv::storedValues
