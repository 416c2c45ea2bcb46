/*
 * Builds JSON values inside an allocator's pool: deep copies, strings, and additions to existing
 * objects and arrays. The copy overloads call each other level by level, down to strings and plain
 * values. Adding or setting a member copies a new name but moves the value in, as addEntry does,
 * so the memory behind a value must last as long as its container.
 */
#include "BVCore/Json/JsonWriter.h"

namespace bv::json {

JsonValue copy(const JsonValue& source, JsonAllocator& allocator)
{
    if (source.IsObject())
        return copy(source.GetObject(), allocator);
    if (source.IsArray())
        return copy(source.GetArray(), allocator);
    // Copies the characters even of a string that merely refers to constant text, where the
    // constructor below would by default keep the pointer.
    if (source.IsString())
        return JsonValue(source.GetString(), source.GetStringLength(), allocator);
    return JsonValue(source, allocator);
}

JsonValue copy(const ConstJsonObject& source, JsonAllocator& allocator)
{
    JsonValue object(rapidjson::kObjectType);
    for (const auto& member : source)
        object.AddMember(copy(member.name, allocator), copy(member.value, allocator), allocator);
    return object;
}

JsonValue copy(const ConstJsonArray& source, JsonAllocator& allocator)
{
    JsonValue array(rapidjson::kArrayType);
    array.Reserve(source.Size(), allocator);
    for (const JsonValue& entry : source)
        array.PushBack(copy(entry, allocator), allocator);
    return array;
}

JsonValue makeString(std::string_view text, JsonAllocator& allocator)
{
    // An empty view may hold a null pointer, which rapidjson refuses.
    return JsonValue(text.empty() ? "" : text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

// Appends without looking for the name, so a second call with the same name leaves two members.
void addMember(JsonValue& object, std::string_view name, JsonValue&& value, JsonAllocator& allocator)
{
    object.AddMember(makeString(name, allocator), value, allocator);
}

void setMember(JsonValue& object, std::string_view name, JsonValue&& value, JsonAllocator& allocator)
{
    for (auto& member : object.GetObject()) {
        if (std::string_view(member.name.GetString(), member.name.GetStringLength()) == name) {
            // Assignment in rapidjson moves, so the caller's value is null afterwards.
            member.value = value;
            return;
        }
    }
    addMember(object, name, std::move(value), allocator);
}

void addEntry(JsonValue& array, JsonValue&& value, JsonAllocator& allocator)
{
    array.PushBack(value, allocator);
}

} // namespace bv::json
