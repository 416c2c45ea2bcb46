/*
 * Declares a serializable store that keeps one variable per name. It is filled by addVariable or
 * from JSON, and the latter discards earlier contents. Asking for an unknown name is an error, so
 * callers that are unsure check hasVariable before getVariable.
 */
#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Variable/Variable.h"

#include <map>

namespace bv {

/// Variables by name.
class BV_CORE_EXPORT VariableData : public Serializable {
public:
    VariableData() = default;
    // The call is qualified because an override in a derived class is not reachable during
    // construction.
    explicit VariableData(const ConstJsonObject& object) { VariableData::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Replaces a variable of the same name.
    void addVariable(const std::string& name, Variable value) { m_variables[name] = std::move(value); }
    bool hasVariable(const std::string& name) const { return m_variables.contains(name); }

    /// Throws ObjectNotFoundException.
    const Variable& getVariable(const std::string& name) const;

private:
    friend struct json::FieldTable<VariableData>;

    std::map<std::string, Variable> m_variables;
};

} // namespace bv
