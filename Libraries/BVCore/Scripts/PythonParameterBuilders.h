#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVCore/Scripts/PythonParameter.h"
#include "BVCore/Variable/Variable.h"

#include <list>
#include <map>

/// Writes and reads a payload of named lists of values. A list of one travels as that value.
class BV_CORE_EXPORT PyhonParameterBuilderGeneric {
public:
    using ValuesByName = std::map<std::string, std::list<bv::Variable>>;

    static std::string getTypeName() { return "Generic"; }
    static PythonParameter create(const std::string& callingEntity, const ValuesByName& values);
    static ValuesByName extract(const PythonParameter& parameter);
};

/// Writes and reads a payload of value comparisons.
class BV_CORE_EXPORT PyhonParameterBuilderValueComparisons {
public:
    using Comparisons = std::list<bv::ValueComparisonDescription>;

    static std::string getTypeName() { return "ValueComp"; }
    static PythonParameter create(const std::string& callingEntity, const Comparisons& comparisons);
    /// Empty for a payload of another type.
    static Comparisons extract(const PythonParameter& parameter);
};
