#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Types/UID.h"
#include "BVGui/Export.h"

#include <string>

namespace bv {

/// One copied entity, with the text into which it has serialised itself.
class BV_GUI_EXPORT CopyEntityInformation : public Serializable {
public:
    CopyEntityInformation() = default;
    CopyEntityInformation(UID uid, std::string name, std::string rawData)
        : m_uid(uid), m_name(std::move(name)), m_rawData(std::move(rawData))
    {}
    explicit CopyEntityInformation(const ConstJsonObject& object) { CopyEntityInformation::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    UID getUid() const { return m_uid; }
    void setUid(UID uid) { m_uid = uid; }
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getRawData() const { return m_rawData; }
    void setRawData(std::string data) { m_rawData = std::move(data); }

private:
    friend struct json::FieldTable<CopyEntityInformation>;

    UID m_uid = 0;
    std::string m_name;
    std::string m_rawData;
};

} // namespace bv
