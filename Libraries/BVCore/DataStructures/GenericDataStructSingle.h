/*
 * Wraps a lone variable in the interface of GenericDataStruct, so that code for structures of any
 * shape can carry it too. The number of entries is 1 even while the variable is
 * default-constructed.
 */
#pragma once

#include "BVCore/DataStructures/GenericDataStruct.h"

namespace bv {

/// One variable.
class BV_CORE_EXPORT GenericDataStructSingle : public GenericDataStruct {
public:
    GenericDataStructSingle() = default;
    explicit GenericDataStructSingle(Variable value) : m_value(std::move(value)) {}

    static std::string className() { return "GenericDataStructSingle"; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    size_t getNumberOfEntries() const override { return 1; }
    std::string getClassName() const override { return className(); }

    const Variable& getValue() const { return m_value; }
    void setValue(Variable value) { m_value = std::move(value); }

private:
    // The field table in the source file needs a pointer to the private m_value.
    friend struct json::FieldTable<GenericDataStructSingle>;

    Variable m_value;
};

} // namespace bv
