#pragma once

#include "BVCore/Variable/Variable.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVModelEntities/Export.h"

/// Appends a variable as the BSON type of its kind: a float as a double, none as null, a text up to its first zero
/// byte. A complex number has no stored form and throws std::runtime_error.
class BV_MODEL_ENTITIES_EXPORT VariableToBSONConverter {
public:
    void operator()(bv::bson::ArrayBuilder& array, const bv::Variable& variable) const;
    void operator()(bv::bson::Builder& document, const bv::Variable& variable, std::string_view key) const;
};

/// Reads all that VariableToBSONConverter writes, and throws std::runtime_error for other types.
class BV_MODEL_ENTITIES_EXPORT BSONToVariableConverter {
public:
    bv::Variable operator()(const bv::bson::Element& element) const;
};
