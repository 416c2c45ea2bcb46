#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/Serializable.h"

#include <string>
#include <vector>

namespace bv {

/// The layout of a quantity's values: a kind of tuple, its format, and a unit and a data type for each element.
class BV_CORE_EXPORT TupleInstance : public Serializable {
public:
    TupleInstance() = default;
    explicit TupleInstance(std::string typeName) : m_typeName(std::move(typeName)) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Units and data types that the object lacks stay as they are.
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getTupleTypeName() const { return m_typeName; }
    const std::string& getTupleFormatName() const { return m_formatName; }
    const std::vector<std::string>& getTupleUnits() const { return m_units; }
    const std::vector<std::string>& getTupleElementDataTypes() const { return m_dataTypes; }
    void setTupleTypeName(std::string name) { m_typeName = std::move(name); }
    void setTupleFormatName(std::string name) { m_formatName = std::move(name); }
    void setTupleUnits(std::vector<std::string> units) { m_units = std::move(units); }
    void setTupleElementDataTypes(std::vector<std::string> typeNames) { m_dataTypes = std::move(typeNames); }

    /// A plain value, which has no tuple type.
    bool isSingle() const { return m_typeName.empty(); }

    bool operator==(const TupleInstance& other) const;

private:
    friend struct json::FieldTable<TupleInstance>;

    std::string m_typeName;
    std::string m_formatName;
    std::vector<std::string> m_units;
    std::vector<std::string> m_dataTypes;
};

} // namespace bv
