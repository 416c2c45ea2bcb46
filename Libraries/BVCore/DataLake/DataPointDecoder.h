#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Variable/TupleInstance.h"

#include <string>
#include <vector>

namespace bv {

/// How one field of stored results is read and presented.
class BV_CORE_EXPORT DataPointDecoder : public Serializable {
public:
    DataPointDecoder() = default;
    explicit DataPointDecoder(const ConstJsonObject& object) { setFromJsonObject(object); }

    /// The stored field, or the identifier under which documents refer to the value.
    const std::string& getFieldName() const { return m_fieldName; }
    void setFieldName(std::string name) { m_fieldName = std::move(name); }
    void setFiledName(std::string&& name) { setFieldName(std::move(name)); }

    const std::string& getLabel() const { return m_label; }
    void setLabel(std::string label) { m_label = std::move(label); }

    const std::vector<uint32_t>& getDimension() const { return m_dimension; }
    void setDimension(std::vector<uint32_t> sizes) { m_dimension = std::move(sizes); }
    void addDimension(uint32_t size) { m_dimension.push_back(size); }

    const TupleInstance& getTupleInstance() const { return m_tupleInstance; }
    void setTupleInstance(TupleInstance tuple) { m_tupleInstance = std::move(tuple); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<DataPointDecoder>;

    std::string m_fieldName;
    std::string m_label;
    std::vector<uint32_t> m_dimension;
    TupleInstance m_tupleInstance;
};

} // namespace bv
