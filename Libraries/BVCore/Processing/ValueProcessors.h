/*
 * Declares the concrete steps that a ValueProcessing can chain. ValueProcessorKind supplies what
 * differs only by type, the class name and the copy, while each class adds its parameters, its
 * calculation and its inverse. The parameters are plain values that can be changed until the step
 * is added to a chain, which then holds it as const. Each class can be built without arguments, as
 * its registered factory requires.
 */
#pragma once

#include "BVCore/Processing/ValueProcessor.h"

namespace bv {

/// What follows from the class of a processor alone.
template <typename Derived>
class BV_CORE_EXPORT ValueProcessorKind : public ValueProcessor {
public:
    // Derived must offer a static className(). The registrar uses the same function, so the name
    // that is written and the name that is looked up cannot drift apart.
    std::string getClassName() const override { return Derived::className(); }

    std::unique_ptr<ValueProcessor> createCopy() const override
    {
        // The cast holds only if Derived is the class that inherits from
        // ValueProcessorKind<Derived>. A class derived further would be copied as Derived, without
        // its own members, and would need its own override.
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

/// x + summand
class BV_CORE_EXPORT ValueProcessorAdd : public ValueProcessorKind<ValueProcessorAdd> {
public:
    // The default leaves a value as it is, as do the defaults of the multiply and power steps.
    explicit ValueProcessorAdd(double summand = 0.0) : m_summand(summand) {}

    static std::string className() { return "ValueProcessorAdd"; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    Variable execute(const Variable& value) const override;
    std::unique_ptr<ValueProcessor> inverse() const override;

    double getSummand() const { return m_summand; }
    void setSummand(double summand) { m_summand = summand; }

private:
    // Gives the field table in the source file access to the private member, which it names by
    // pointer.
    friend struct json::FieldTable<ValueProcessorAdd>;

    double m_summand;
};

/// x * factor
class BV_CORE_EXPORT ValueProcessorMultiply : public ValueProcessorKind<ValueProcessorMultiply> {
public:
    // Explicit, so that a plain number does not turn into a processor by accident.
    explicit ValueProcessorMultiply(double factor = 1.0) : m_factor(factor) {}

    static std::string className() { return "ValueProcessorMultiply"; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    Variable execute(const Variable& value) const override;
    std::unique_ptr<ValueProcessor> inverse() const override;

    double getFactor() const { return m_factor; }
    void setFactor(double factor) { m_factor = factor; }

private:
    friend struct json::FieldTable<ValueProcessorMultiply>;

    double m_factor;
};

/// multiplier * x^exponent
class BV_CORE_EXPORT ValueProcessorPow : public ValueProcessorKind<ValueProcessorPow> {
public:
    // The order is multiplier, then exponent; both are double, so swapped arguments would compile
    // without a warning.
    explicit ValueProcessorPow(double multiplier = 1.0, double exponent = 1.0)
        : m_multiplier(multiplier), m_exponent(exponent)
    {}

    static std::string className() { return "ValueProcessorPow"; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    Variable execute(const Variable& value) const override;
    std::unique_ptr<ValueProcessor> inverse() const override;

    double getMultiplier() const { return m_multiplier; }
    void setMultiplier(double multiplier) { m_multiplier = multiplier; }
    double getExponent() const { return m_exponent; }
    void setExponent(double exponent) { m_exponent = exponent; }

private:
    friend struct json::FieldTable<ValueProcessorPow>;

    double m_multiplier;
    double m_exponent;
};

/// multiplier * log(x). Running or inverting it with an unknown base throws InvalidArgumentException.
class BV_CORE_EXPORT ValueProcessorLog : public ValueProcessorKind<ValueProcessorLog> {
public:
    // The numbers 0 and 1 are what JSON stores. Reordering the names or inserting one before them
    // would change the meaning of stored data. The fixed underlying type lets the enum hold any
    // other int32_t that was read, which is why it is checked on use.
    enum LogBase : int32_t { Base10, BaseE };

    // The defaults give the plain decimal logarithm; a multiplier of 10 gives decibels for a ratio
    // of powers, so 1000 becomes 30.
    explicit ValueProcessorLog(double multiplier = 1.0, LogBase logBase = Base10)
        : m_multiplier(multiplier), m_logBase(logBase)
    {}

    static std::string className() { return "ValueProcessorLog"; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    Variable execute(const Variable& value) const override;
    std::unique_ptr<ValueProcessor> inverse() const override;

    double getMultiplier() const { return m_multiplier; }
    void setMultiplier(double multiplier) { m_multiplier = multiplier; }
    // May return a value that is neither Base10 nor BaseE, as neither reading nor setLogBase
    // checks it.
    LogBase getLogBase() const { return m_logBase; }
    void setLogBase(LogBase logBase) { m_logBase = logBase; }

private:
    friend struct json::FieldTable<ValueProcessorLog>;

    double m_multiplier;
    LogBase m_logBase;
};

/// base^(x / divisor): the inverse of a logarithm, and so the way out of decibels.
class BV_CORE_EXPORT ValueProcessorExp : public ValueProcessorKind<ValueProcessorExp> {
public:
    using LogBase = ValueProcessorLog::LogBase;

    // The defaults give 10^x. With a divisor of 10, 30 becomes 10^3 = 1000, which undoes a
    // logarithm with multiplier 10.
    explicit ValueProcessorExp(double divisor = 1.0, LogBase logBase = LogBase::Base10)
        : m_divisor(divisor), m_logBase(logBase)
    {}

    static std::string className() { return "ValueProcessorExp"; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    Variable execute(const Variable& value) const override;
    std::unique_ptr<ValueProcessor> inverse() const override;

    double getDivisor() const { return m_divisor; }
    void setDivisor(double divisor) { m_divisor = divisor; }
    LogBase getLogBase() const { return m_logBase; }
    void setLogBase(LogBase logBase) { m_logBase = logBase; }

private:
    friend struct json::FieldTable<ValueProcessorExp>;

    // Corresponds to the multiplier of the logarithm that this step undoes, so it is stored as a
    // divisor and not as its reciprocal.
    double m_divisor;
    LogBase m_logBase;
};

} // namespace bv
