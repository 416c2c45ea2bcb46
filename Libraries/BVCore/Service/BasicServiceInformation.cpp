#include "BVCore/Service/BasicServiceInformation.h"

#include "BVCore/Json/Json.h"

#include <tuple>

namespace bv {

namespace {

constexpr char basicServiceInformationTypeKey[] = "BSI.ServiceType";

} // namespace

BasicServiceInformation::BasicServiceInformation(const std::string& nameAndType)
    : m_name(nameAndType), m_type(nameAndType)
{}

BasicServiceInformation::BasicServiceInformation(std::string name, std::string type)
    : m_name(std::move(name)), m_type(std::move(type))
{}

bool BasicServiceInformation::operator==(const BasicServiceInformation& other) const
{
    return m_name == other.m_name && m_type == other.m_type;
}

bool BasicServiceInformation::operator<(const BasicServiceInformation& other) const
{
    return std::tie(m_name, m_type) < std::tie(other.m_name, other.m_type);
}

template <>
struct json::FieldTable<BasicServiceInformation> {
    static constexpr std::tuple fields{Field{BasicServiceInformation::NameKey, &BasicServiceInformation::m_name},
                                       Field{basicServiceInformationTypeKey, &BasicServiceInformation::m_type}};
};

void BasicServiceInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void BasicServiceInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
