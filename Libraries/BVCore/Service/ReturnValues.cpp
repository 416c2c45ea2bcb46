#include "BVCore/Service/ReturnValues.h"

#include "BVCore/Json/Json.h"

namespace bv {

namespace {

constexpr char valuesKey[] = "ReturnValues";

} // namespace

ReturnValues::ReturnValues(ReturnValues&& other) noexcept
    : m_references(std::exchange(other.m_references, {})), m_document(std::move(other.m_document))
{}

ReturnValues& ReturnValues::operator=(ReturnValues&& other) noexcept
{
    m_references = std::exchange(other.m_references, {});
    m_document = std::move(other.m_document);
    return *this;
}

void ReturnValues::addData(std::string_view name, const JsonValue* value)
{
    m_references[std::string(name)] = value;
}

bool ReturnValues::operator==(const ReturnValues& other) const
{
    // By text, since rapidjson finds an object with a repeated name unequal to itself.
    return m_references == other.m_references && m_document.toJson() == other.m_document.toJson();
}

void ReturnValues::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    JsonValue values = json::copy(m_document.getConstObject(), allocator);
    for (const auto& [name, value] : m_references)
        json::Writer(values, allocator).add(name, value);
    json::addMember(object, valuesKey, std::move(values), allocator);
}

void ReturnValues::setFromJsonObject(const ConstJsonObject& object)
{
    m_document =
        json::isObject(object, valuesKey) ? JsonDocument::of(json::getObject(object, valuesKey)) : JsonDocument();
}

} // namespace bv
