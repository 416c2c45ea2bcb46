#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/Serializable.h"
#include "BVCore/Variable/Variable.h"

#include <list>

/// An independent variable of a series of results, with the values it takes. Its JSON form has neither the UID nor
/// the free metadata.
class BV_CORE_EXPORT MetadataParameter : public bv::Serializable {
public:
    std::string parameterName;
    /// Identifies the parameter within a campaign.
    std::string parameterLabel;
    uint64_t parameterUID = 0;
    std::string unit;
    std::string typeName;
    std::list<bv::Variable> values;
    bv::JsonDocument metaData;

    /// Compares name, unit and type only.
    bool operator==(const MetadataParameter& other) const;

    /// Takes over every other field.
    void copyWithoutValues(const MetadataParameter& other);

    /// An estimate in bytes.
    uint64_t getMemSize() const;

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const override;
    void setFromJsonObject(const bv::ConstJsonObject& object) override;
};
