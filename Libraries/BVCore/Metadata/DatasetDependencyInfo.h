/*
 * Holds a label, a unit and a value as plain texts without parsing them, so equality means equal
 * spelling: a value of "1" differs from "1.0".
 */
#pragma once

#include "BVCore/Json/Serializable.h"

#include <string>

namespace bv {

/// One condition under which a plotted dataset was obtained, such as the value of a parameter.
class BV_CORE_EXPORT DatasetDependencyInfo : public Serializable {
public:
    DatasetDependencyInfo() = default;
    // Inside a constructor the virtual call reaches this class's own version, so a derived class
    // has to read its further members itself.
    explicit DatasetDependencyInfo(const ConstJsonObject& object) { setFromJsonObject(object); }

    const std::string& getLabel() const { return m_label; }
    void setLabel(std::string label) { m_label = std::move(label); }

    const std::string& getUnit() const { return m_unit; }
    void setUnit(std::string unit) { m_unit = std::move(unit); }

    const std::string& getValue() const { return m_value; }
    void setValue(std::string value) { m_value = std::move(value); }

    bool operator==(const DatasetDependencyInfo& other) const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    // The table takes the addresses of the private members.
    friend struct json::FieldTable<DatasetDependencyInfo>;

    std::string m_label;
    std::string m_unit;
    std::string m_value;
};

} // namespace bv
