/*
 * Compares entity references and converts them to and from JSON. Writing and reading use the same
 * table of keys and members, so the two directions stay in step.
 */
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
    // This comparison does not use the field table, so a new member has to be added here as well.
    return m_entityID == other.m_entityID && m_entityName == other.m_entityName &&
           m_entityVersion == other.m_entityVersion;
}

// Must stand before the functions below, whose calls need this specialization.
template <>
struct json::FieldTable<BasicEntityInformation> {
    static constexpr std::tuple fields{Field{nameKey, &BasicEntityInformation::m_entityName},
                                       Field{idKey, &BasicEntityInformation::m_entityID},
                                       Field{versionKey, &BasicEntityInformation::m_entityVersion}};
};

void BasicEntityInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void BasicEntityInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
