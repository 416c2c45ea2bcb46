#pragma once

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVCore/Types/UID.h"
#include "BVGui/Properties/PropertyBase.h"

#include <array>
#include <limits>
#include <tuple>
#include <utility>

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

/// The members that integers and doubles share, in their stored order, for their field tables.
/// `readBound(object, key, number, widest)` reads one end of the range, `widest` standing for a bound that is missing.
/// They are read in the order of numberReadOrder: the value, the range, and then the rest.
template <typename Number, typename ReadBound>
constexpr auto numberFields(ReadBound readBound)
{
    using Limits = std::numeric_limits<decltype(std::declval<const Number&>().getValue())>;
    const auto readMin = [readBound](const ConstJsonObject& object, const char* key, const Number& number) {
        return readBound(object, key, number, Limits::lowest());
    };
    const auto readMax = [readBound](const ConstJsonObject& object, const char* key, const Number& number) {
        return readBound(object, key, number, Limits::max());
    };
    return std::tuple{
        json::WholeValueField{"Value", &Number::getValue, &Number::setValue},
        json::AccessorField{"AllowCustom", &Number::getAllowCustomValues, &Number::setAllowCustomValues, true},
        json::AccessorFieldReadAs{"MinValue", &Number::getMin, &Number::setMin, readMin},
        json::AccessorFieldReadAs{"MaxValue", &Number::getMax, &Number::setMax, readMax},
        json::AccessorField{"Suffix", &Number::getSuffix, &Number::setSuffix}};
}

inline constexpr std::array numberReadOrder{0, 2, 3, 1, 4};

} // namespace bv::storedValues
