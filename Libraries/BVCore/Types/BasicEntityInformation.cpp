#include "BVCore/Types/BasicEntityInformation.h"

#include "BVCore/Json/Json.h"

namespace bv {

namespace {

constexpr char nameKey[] = "EntityName";
constexpr char idKey[] = "EntityID";
constexpr char versionKey[] = "EntityVersion";

} // namespace

bool BasicEntityInformation::operator==(const BasicEntityInformation& other) const
{
    return m_entityID == other.m_entityID && m_entityName == other.m_entityName &&
           m_entityVersion == other.m_entityVersion;
}

void BasicEntityInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add(nameKey, m_entityName).add(idKey, m_entityID).add(versionKey, m_entityVersion);
}

void BasicEntityInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read(nameKey, m_entityName).read(idKey, m_entityID).read(versionKey, m_entityVersion);
}

} // namespace bv
