#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Variable/TupleInstance.h"

#include <string>
#include <vector>

namespace bv {

/// Where a queried value is stored, in which form, and under which label it is shown.
class BV_CORE_EXPORT QueryTargetDescription : public Serializable {
public:
    QueryTargetDescription() = default;
    QueryTargetDescription(TupleInstance tuple, std::string fieldName, std::string label);

    const TupleInstance& getTupleInstance() const { return m_tupleInstance; }
    void setTupleInstance(TupleInstance tuple) { m_tupleInstance = std::move(tuple); }

    const std::string& getMongoDBFieldName() const { return m_fieldName; }
    void setMongoDBFieldName(std::string name) { m_fieldName = std::move(name); }

    const std::string& getLabel() const { return m_label; }
    void setTargetLabel(std::string label) { m_label = std::move(label); }

    /// They are not part of the JSON form.
    const std::vector<uint32_t>& getDimensions() const { return m_dimensions; }
    void setDimension(std::vector<uint32_t> dimensions) { m_dimensions = std::move(dimensions); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<QueryTargetDescription>;

    TupleInstance m_tupleInstance;
    std::string m_fieldName;
    std::string m_label;
    std::vector<uint32_t> m_dimensions;
};

} // namespace bv
