#include "BVCommunication/Records/ServiceRunData.h"

#include "BVCore/Json/Json.h"

namespace bv {
namespace {

constexpr char ServicesKey[] = "Services";

} // namespace

void ServiceRunData::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add(ServicesKey, m_services);
}

void ServiceRunData::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read(ServicesKey, m_services);
}

} // namespace bv
