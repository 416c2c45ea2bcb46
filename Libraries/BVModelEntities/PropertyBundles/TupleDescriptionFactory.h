#pragma once

#include "BVCore/Variable/TupleDescriptionComplex.h"

#include <memory>

/// Gives the data lake query the description of a quantity's tuple type.
class TupleDescriptionFactory {
public:
    /// Null for every type but complex numbers.
    static std::unique_ptr<bv::TupleDescription> create(std::string_view tupleTypeName)
    {
        if (tupleTypeName == bv::TupleDescriptionComplex::name())
            return std::make_unique<bv::TupleDescriptionComplex>();
        return nullptr;
    }
};
