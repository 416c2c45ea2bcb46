#pragma once

#include "BVCore/DataLake/QueryTargetDescription.h"
#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVCore/Json/Serializable.h"

namespace bv {

/// A condition together with the stored value that it applies to.
class BV_CORE_EXPORT QueryDescription : public Serializable {
public:
    QueryDescription() = default;
    QueryDescription(ValueComparisonDescription comparison, QueryTargetDescription target);

    const QueryTargetDescription& getQueryTargetDescription() const { return m_target; }
    void setQueryTargetDescription(QueryTargetDescription target) { m_target = std::move(target); }

    const ValueComparisonDescription& getValueComparisonDescription() const { return m_comparison; }
    void setComparisonDescription(ValueComparisonDescription comparison) { m_comparison = std::move(comparison); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<QueryDescription>;

    QueryTargetDescription m_target;
    ValueComparisonDescription m_comparison;
};

} // namespace bv
