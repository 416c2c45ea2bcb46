#include "BVCore/Processing/ValueProcessors.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Variable/VariableHelper.h"
#include "BVSystem/Exceptions/Exception.h"

#include <cmath>

namespace bv {
namespace {

const ValueProcessor::Registrar<ValueProcessorAdd> addRegistrar(ValueProcessorAdd::className());
const ValueProcessor::Registrar<ValueProcessorMultiply> multiplyRegistrar(ValueProcessorMultiply::className());
const ValueProcessor::Registrar<ValueProcessorPow> powRegistrar(ValueProcessorPow::className());
const ValueProcessor::Registrar<ValueProcessorLog> logRegistrar(ValueProcessorLog::className());
const ValueProcessor::Registrar<ValueProcessorExp> expRegistrar(ValueProcessorExp::className());

/// A base can have any value once it has been read from JSON.
void requireKnownBase(ValueProcessorLog::LogBase base, const char* caller)
{
    if (base == ValueProcessorLog::Base10 || base == ValueProcessorLog::BaseE)
        return;
    const std::string message = "Unknown LogBase (" + std::to_string(base) + ")";
    BV_LOG_AS(caller, ERROR_LOG, message);
    throw InvalidArgumentException(message);
}

} // namespace

void ValueProcessorAdd::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    ValueProcessor::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Summand", m_summand);
}

void ValueProcessorAdd::setFromJsonObject(const ConstJsonObject& object)
{
    m_summand = json::getDouble(object, "Summand");
}

Variable ValueProcessorAdd::execute(const Variable& value) const
{
    return value + m_summand;
}

std::unique_ptr<ValueProcessor> ValueProcessorAdd::inverse() const
{
    return std::make_unique<ValueProcessorAdd>(-m_summand);
}

void ValueProcessorMultiply::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    ValueProcessor::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Factor", m_factor);
}

void ValueProcessorMultiply::setFromJsonObject(const ConstJsonObject& object)
{
    m_factor = json::getDouble(object, "Factor");
}

Variable ValueProcessorMultiply::execute(const Variable& value) const
{
    return value * m_factor;
}

std::unique_ptr<ValueProcessor> ValueProcessorMultiply::inverse() const
{
    return std::make_unique<ValueProcessorMultiply>(1.0 / m_factor);
}

void ValueProcessorPow::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    ValueProcessor::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Multiplier", m_multiplier).add("Exponent", m_exponent);
}

void ValueProcessorPow::setFromJsonObject(const ConstJsonObject& object)
{
    m_multiplier = json::getDouble(object, "Multiplier");
    m_exponent = json::getDouble(object, "Exponent");
}

Variable ValueProcessorPow::execute(const Variable& value) const
{
    return VariableHelper::pow(value, m_exponent) * m_multiplier;
}

std::unique_ptr<ValueProcessor> ValueProcessorPow::inverse() const
{
    // y = m x^p gives x = (1/m)^(1/p) y^(1/p).
    return std::make_unique<ValueProcessorPow>(std::pow(1.0 / m_multiplier, 1.0 / m_exponent), 1.0 / m_exponent);
}

void ValueProcessorLog::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    ValueProcessor::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Multiplier", m_multiplier).add("LogBase", static_cast<int>(m_logBase));
}

void ValueProcessorLog::setFromJsonObject(const ConstJsonObject& object)
{
    m_multiplier = json::getDouble(object, "Multiplier");
    m_logBase = static_cast<LogBase>(json::getInt(object, "LogBase"));
}

Variable ValueProcessorLog::execute(const Variable& value) const
{
    requireKnownBase(m_logBase, "bv::ValueProcessorLog::execute");
    return (m_logBase == Base10 ? VariableHelper::log10(value) : VariableHelper::ln(value)) * m_multiplier;
}

std::unique_ptr<ValueProcessor> ValueProcessorLog::inverse() const
{
    requireKnownBase(m_logBase, "bv::ValueProcessorLog::inverse");
    return std::make_unique<ValueProcessorExp>(m_multiplier, m_logBase);
}

void ValueProcessorExp::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    ValueProcessor::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Divisor", m_divisor).add("LogBase", static_cast<int>(m_logBase));
}

void ValueProcessorExp::setFromJsonObject(const ConstJsonObject& object)
{
    m_divisor = json::getDouble(object, "Divisor");
    m_logBase = static_cast<LogBase>(json::getInt(object, "LogBase"));
}

Variable ValueProcessorExp::execute(const Variable& value) const
{
    requireKnownBase(m_logBase, "bv::ValueProcessorExp::execute");
    const Variable exponent = value / m_divisor;
    const auto raise = [this](auto x) { return m_logBase == LogBase::Base10 ? std::pow(10.0, x) : std::exp(x); };
    return exponent.isComplex() ? Variable(raise(exponent.getComplex())) : Variable(raise(exponent.getDouble()));
}

std::unique_ptr<ValueProcessor> ValueProcessorExp::inverse() const
{
    requireKnownBase(m_logBase, "bv::ValueProcessorExp::inverse");
    return std::make_unique<ValueProcessorLog>(m_divisor, m_logBase);
}

} // namespace bv
