#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/Serializable.h"

#include <string>

/// The data that a service hands to a script. Its type name says which builder reads the payload.
class BV_CORE_EXPORT PythonParameter : public bv::Serializable {
public:
    /// The entity on whose behalf the script runs.
    const std::string& getCallingEntity() const { return m_callingEntity; }
    void setCallingEntity(std::string name) { m_callingEntity = std::move(name); }

    const std::string& getPythonParameterType() const { return m_type; }
    void setPythonParameterType(std::string type) { m_type = std::move(type); }

    const bv::JsonDocument& getAdditionalParameter() const { return m_payload; }
    void setAdditionalParameter(bv::JsonDocument payload) { m_payload = std::move(payload); }

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const override;
    void setFromJsonObject(const bv::ConstJsonObject& object) override;

private:
    friend struct bv::json::FieldTable<PythonParameter>;

    std::string m_callingEntity;
    std::string m_type;
    bv::JsonDocument m_payload;
};
