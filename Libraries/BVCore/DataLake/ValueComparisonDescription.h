#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Variable/TupleInstance.h"

#include <array>
#include <string>

namespace bv {

/// One condition on a stored value, as filters and queries exchange it. It checks and evaluates nothing itself.
class BV_CORE_EXPORT ValueComparisonDescription : public Serializable {
public:
    static constexpr char anyOf[] = "Any of";
    static constexpr char notAnyOf[] = "Not any of";
    static constexpr char range[] = "Range";
    /// In the order in which they are offered.
    static constexpr std::array comparators = {"<", "<=", "=", ">", ">=", "!=", anyOf, notAnyOf, range};

    ValueComparisonDescription() = default;
    ValueComparisonDescription(std::string name, std::string comparator, std::string value, TupleInstance tuple);
    /// For a value that is no tuple.
    ValueComparisonDescription(std::string name, std::string comparator, std::string value, const std::string& dataType,
                               const std::string& unit);

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    /// One of `comparators`.
    const std::string& getComparator() const { return m_comparator; }
    void setComparator(std::string comparator) { m_comparator = std::move(comparator); }

    /// One value, a list such as "1,2,3", or an interval such as "(2,3.5]", as the comparator asks.
    const std::string& getValue() const { return m_value; }
    void setValue(std::string value) { m_value = std::move(value); }

    /// The name of one element of a tuple, or the tuple's type name for all of it.
    const std::string& getTupleTarget() const { return m_tupleTarget; }
    void setTupleTarget(std::string target) { m_tupleTarget = std::move(target); }

    /// The data types and units in which the value is written.
    const TupleInstance& getTupleInstance() const { return m_tupleInstance; }
    void setTupleInstance(TupleInstance tuple) { m_tupleInstance = std::move(tuple); }

    /// The entry of a matrix that is meant, or -1. It is not part of the JSON form.
    int32_t getDimensionIndex() const { return m_dimensionIndex; }
    void setDimensionIndex(int32_t index) { m_dimensionIndex = index; }

    /// Where the user wrote the condition, such as "Value" of "Query settings_1" of "Pipelines/Access", so that a
    /// refusal names it; empty where no user did. It is neither part of the JSON form nor compared.
    const std::string& getOrigin() const { return m_origin; }
    void setOrigin(std::string origin) { m_origin = std::move(origin); }

    bool operator==(const ValueComparisonDescription& other) const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<ValueComparisonDescription>;

    std::string m_name;
    std::string m_comparator;
    std::string m_value;
    std::string m_tupleTarget;
    TupleInstance m_tupleInstance;
    int32_t m_dimensionIndex = -1;
    std::string m_origin;
};

} // namespace bv
