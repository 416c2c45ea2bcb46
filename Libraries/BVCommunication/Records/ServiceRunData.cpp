#include "BVCommunication/Records/ServiceRunData.h"

#include "BVCore/Json/Json.h"

namespace bv {
namespace {

constexpr char ServicesKey[] = "Services";

} // namespace

template <>
struct json::FieldTable<ServiceRunData> {
    static constexpr std::tuple fields{Field{ServicesKey, &ServiceRunData::m_services}};
};

void ServiceRunData::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ServiceRunData::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
