/*
 * Reads members and lists out of the JSON document of a request. Each reader first checks presence
 * and type through require or requireList, which throw std::invalid_argument with the key in the
 * text, and then fetches the value with the matching json helper, so the helper meets only what
 * fits it.
 */
#include "ModelService/Core/Request.h"

namespace bv::modelService {

void Request::require(const char* key, TypeTest test) const
{
    const JsonValue* member = json::find(m_document, key);
    // The null test must stay in front, as the type test is called through the pointer.
    if (!member || !(member->*test)())
        throw std::invalid_argument(std::string("The member \"") + key +
                                    (member ? "\" has a wrong type" : "\" is missing"));
}

void Request::requireList(const char* key, TypeTest test) const
{
    require(key, &JsonValue::IsArray);
    // An empty list passes, since it has no entry that could fail.
    for (const JsonValue& entry : json::getArray(m_document, key)) {
        if (!(entry.*test)())
            throw std::invalid_argument(std::string("An entry of \"") + key + "\" has a wrong type");
    }
}

bool Request::flag(const char* key) const
{
    require(key, &JsonValue::IsBool);
    return json::getBool(m_document, key);
}

UID Request::id(const char* key) const
{
    // Neither -1 nor 1.5 passes this test, so they throw instead of being converted.
    require(key, &JsonValue::IsUint64);
    return json::getUInt64(m_document, key);
}

std::string Request::text(const char* key) const
{
    require(key, &JsonValue::IsString);
    return json::getString(m_document, key);
}

std::vector<bool> Request::flags(const char* key) const
{
    requireList(key, &JsonValue::IsBool);
    return json::getBoolVector(m_document, key);
}

std::vector<UID> Request::ids(const char* key) const
{
    requireList(key, &JsonValue::IsUint64);
    return json::getUInt64Vector(m_document, key);
}

std::vector<std::string> Request::texts(const char* key) const
{
    requireList(key, &JsonValue::IsString);
    return json::getStringVector(m_document, key);
}

ConstJsonObject Request::object(const char* key) const
{
    require(key, &JsonValue::IsObject);
    return json::getObject(m_document, key);
}

} // namespace bv::modelService
