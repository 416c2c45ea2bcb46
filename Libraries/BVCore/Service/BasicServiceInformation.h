#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/Serializable.h"

#include <string>

namespace bv {

/// The identity of a service, as messages carry it and as the key of per-service state.
class BV_CORE_EXPORT BasicServiceInformation : public Serializable {
public:
    /// The member that holds the name in a message.
    static constexpr char NameKey[] = "BSI.ServiceName";

    BasicServiceInformation() = default;
    explicit BasicServiceInformation(const std::string& nameAndType);
    BasicServiceInformation(std::string name, std::string type);

    const std::string& serviceName() const { return m_name; }
    void setServiceName(std::string name) { m_name = std::move(name); }
    const std::string& serviceType() const { return m_type; }
    void setServiceType(std::string type) { m_type = std::move(type); }

    bool operator==(const BasicServiceInformation& other) const;

    /// By name, then by type.
    bool operator<(const BasicServiceInformation& other) const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<BasicServiceInformation>;

    std::string m_name;
    std::string m_type;
};

} // namespace bv
