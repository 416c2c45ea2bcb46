/*
 * Keeps a row of variables behind the interface of GenericDataStruct, with access by checked index
 * or as a whole vector.
 */
#pragma once

#include "BVCore/DataStructures/GenericDataStruct.h"

namespace bv {

/// A row of variables. An index beyond its end throws std::out_of_range.
class BV_CORE_EXPORT GenericDataStructVector : public GenericDataStruct {
public:
    GenericDataStructVector() = default;
    // Creates default-constructed variables, so a count of 3 makes the indices 0 to 2 valid for
    // setValue at once.
    explicit GenericDataStructVector(size_t count) : m_values(count) {}
    explicit GenericDataStructVector(std::vector<Variable> values) : m_values(std::move(values)) {}

    static std::string className() { return "GenericDataStructVector"; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    size_t getNumberOfEntries() const override { return m_values.size(); }
    std::string getClassName() const override { return className(); }

    const Variable& getValue(size_t index) const { return m_values.at(index); }
    // Replaces an existing entry and never lengthens the row; setValues is the way to change its
    // length.
    void setValue(size_t index, Variable value) { m_values.at(index) = std::move(value); }

    const std::vector<Variable>& getValues() const { return m_values; }
    void setValues(std::vector<Variable> values) { m_values = std::move(values); }

private:
    // Besides m_values, the field table uses the protected valuesKey, writeValues and readValues
    // through this class.
    friend struct json::FieldTable<GenericDataStructVector>;

    std::vector<Variable> m_values;
};

} // namespace bv
