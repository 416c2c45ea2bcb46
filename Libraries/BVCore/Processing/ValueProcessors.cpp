/*
 * Implements the arithmetic steps, their inverses and their JSON forms. Each class has a field
 * table that drives both writing and reading, and a registrar that lets ValueProcessor::fromJson
 * create it by name. An inverse is a new processor with converted parameters, and the original
 * stays as it is. Logarithm and exponential are each other's inverse and share the base type,
 * which they check when they are used.
 */
#include "BVCore/Processing/ValueProcessors.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Variable/VariableHelper.h"
#include "BVSystem/Exceptions/Exception.h"

#include <cmath>

namespace bv {
namespace {

// These objects exist for the effect of their constructors. A new processor class needs one too,
// or its stored form cannot be read back.
const ValueProcessor::Registrar<ValueProcessorAdd> addRegistrar(ValueProcessorAdd::className());
const ValueProcessor::Registrar<ValueProcessorMultiply> multiplyRegistrar(ValueProcessorMultiply::className());
const ValueProcessor::Registrar<ValueProcessorPow> powRegistrar(ValueProcessorPow::className());
const ValueProcessor::Registrar<ValueProcessorLog> logRegistrar(ValueProcessorLog::className());
const ValueProcessor::Registrar<ValueProcessorExp> expRegistrar(ValueProcessorExp::className());

// A base is stored as its number.
constexpr auto logBaseToNumber = [](ValueProcessorLog::LogBase base) { return static_cast<int>(base); };
// The cast accepts any number, so an unknown base passes through reading and is noticed by
// requireKnownBase later.
constexpr auto numberToLogBase = [](int number) { return static_cast<ValueProcessorLog::LogBase>(number); };

/// A base can have any value once it has been read from JSON.
void requireKnownBase(ValueProcessorLog::LogBase base, const char* caller)
{
    // Checked on use and not on reading, which also covers a value given to the constructor or to
    // setLogBase. The caller's name goes into the log entry.
    if (base == ValueProcessorLog::Base10 || base == ValueProcessorLog::BaseE)
        return;
    const std::string message = "Unknown LogBase (" + std::to_string(base) + ")";
    BV_LOG_AS(caller, ERROR_LOG, message);
    throw InvalidArgumentException(message);
}

} // namespace

template <>
struct json::FieldTable<ValueProcessorAdd> {
    // The base part writes the class name, without which ValueProcessor::fromJson could not choose
    // the class again. The tables below do the same.
    static constexpr std::tuple fields{json::WrittenBaseFields<ValueProcessor>{},
                                       json::Field{"Summand", &ValueProcessorAdd::m_summand}};
};

void ValueProcessorAdd::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ValueProcessorAdd::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

Variable ValueProcessorAdd::execute(const Variable& value) const
{
    return value + m_summand;
}

std::unique_ptr<ValueProcessor> ValueProcessorAdd::inverse() const
{
    // Adding 5 is undone by adding -5, so the inverse needs no class of its own.
    return std::make_unique<ValueProcessorAdd>(-m_summand);
}

template <>
struct json::FieldTable<ValueProcessorMultiply> {
    static constexpr std::tuple fields{json::WrittenBaseFields<ValueProcessor>{},
                                       json::Field{"Factor", &ValueProcessorMultiply::m_factor}};
};

void ValueProcessorMultiply::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ValueProcessorMultiply::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

Variable ValueProcessorMultiply::execute(const Variable& value) const
{
    return value * m_factor;
}

std::unique_ptr<ValueProcessor> ValueProcessorMultiply::inverse() const
{
    // A factor of 4 is undone by a factor of 0.25.
    return std::make_unique<ValueProcessorMultiply>(1.0 / m_factor);
}

template <>
struct json::FieldTable<ValueProcessorPow> {
    static constexpr std::tuple fields{json::WrittenBaseFields<ValueProcessor>{},
                                       json::Field{"Multiplier", &ValueProcessorPow::m_multiplier},
                                       json::Field{"Exponent", &ValueProcessorPow::m_exponent}};
};

void ValueProcessorPow::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ValueProcessorPow::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

Variable ValueProcessorPow::execute(const Variable& value) const
{
    // The power comes first and the multiplier is applied to its result: multiplier 4 and exponent
    // 2 turn 3 into 9 and then 36.
    return VariableHelper::pow(value, m_exponent) * m_multiplier;
}

// For multiplier 4 and exponent 2 the inverse has multiplier (1/4)^(1/2) = 0.5 and exponent 0.5,
// so 36 becomes 6 and then 3. The multiplier needs the root as well, because the inverse also
// applies it after the power.
std::unique_ptr<ValueProcessor> ValueProcessorPow::inverse() const
{
    // y = m x^p gives x = (1/m)^(1/p) y^(1/p).
    return std::make_unique<ValueProcessorPow>(std::pow(1.0 / m_multiplier, 1.0 / m_exponent), 1.0 / m_exponent);
}

template <>
struct json::FieldTable<ValueProcessorLog> {
    static constexpr std::tuple fields{
        json::WrittenBaseFields<ValueProcessor>{}, json::Field{"Multiplier", &ValueProcessorLog::m_multiplier},
        json::ConvertedField{"LogBase", &ValueProcessorLog::m_logBase, logBaseToNumber, numberToLogBase}};
};

void ValueProcessorLog::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ValueProcessorLog::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

Variable ValueProcessorLog::execute(const Variable& value) const
{
    requireKnownBase(m_logBase, "bv::ValueProcessorLog::execute");
    // After the check above, anything but Base10 can only be BaseE. With multiplier 10 and Base10,
    // 100 gives 2 and then 20.
    return (m_logBase == Base10 ? VariableHelper::log10(value) : VariableHelper::ln(value)) * m_multiplier;
}

std::unique_ptr<ValueProcessor> ValueProcessorLog::inverse() const
{
    requireKnownBase(m_logBase, "bv::ValueProcessorLog::inverse");
    // The multiplier is passed on unchanged because the exponential divides by it: 20 / 10 = 2,
    // and 10^2 = 100 restores the input of the example above. An unknown base fails here and not
    // first when the inverse runs.
    return std::make_unique<ValueProcessorExp>(m_multiplier, m_logBase);
}

template <>
struct json::FieldTable<ValueProcessorExp> {
    static constexpr std::tuple fields{
        json::WrittenBaseFields<ValueProcessor>{}, json::Field{"Divisor", &ValueProcessorExp::m_divisor},
        json::ConvertedField{"LogBase", &ValueProcessorExp::m_logBase, logBaseToNumber, numberToLogBase}};
};

void ValueProcessorExp::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ValueProcessorExp::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

Variable ValueProcessorExp::execute(const Variable& value) const
{
    requireKnownBase(m_logBase, "bv::ValueProcessorExp::execute");
    const Variable exponent = value / m_divisor;
    // Generic, so that one expression serves real and complex exponents; std::pow and std::exp
    // have overloads for both.
    const auto raise = [this](auto x) { return m_logBase == LogBase::Base10 ? std::pow(10.0, x) : std::exp(x); };
    // Complex values need their own branch, since getDouble yields just a real number. Each branch
    // wraps its result in a Variable because the two results differ in type.
    return exponent.isComplex() ? Variable(raise(exponent.getComplex())) : Variable(raise(exponent.getDouble()));
}

std::unique_ptr<ValueProcessor> ValueProcessorExp::inverse() const
{
    requireKnownBase(m_logBase, "bv::ValueProcessorExp::inverse");
    // The divisor becomes the multiplier again, so inverting twice gives back the same parameters,
    // without any rounding.
    return std::make_unique<ValueProcessorLog>(m_divisor, m_logBase);
}

} // namespace bv
