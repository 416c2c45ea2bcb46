/*
 * Converts documents to JSON and back. Towards JSON, convert() and convertMembers() call each
 * other down the tree, and types without a plain JSON form become extended objects such as
 * {"$oid": ...}, mostly through libbson. Towards BSON, fromJson() feeds each member to append(),
 * which recurses through appendObject() and recognizes extended objects by their first key.
 * libbson converts whole documents only, so single values travel to and from it inside a document
 * with one member.
 */
#include "BVDataStorage/Bson/Json.h"

#include "BVCore/Json/Json.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Native.h"

#include <algorithm>
#include <charconv>

namespace bv::bson {

namespace {

/// An object that starts with one of these stands for a single value. Such values are left to libbson.
constexpr std::string_view c_extendedKeys[] = {
    "$binary",     "$code", "$date",  "$dbPointer",         "$maxKey", "$minKey",    "$numberDecimal", "$numberInt",
    "$numberLong", "$oid",  "$regex", "$regularExpression", "$symbol", "$timestamp", "$undefined"};
/// Apart from the others, because libbson would read the number by the locale.
constexpr std::string_view c_extendedDoubleKey = "$numberDouble";
constexpr char c_wrapperKey[] = "value";

// Borrows the characters of the JSON string, and the explicit length keeps zero bytes inside it.
std::string_view toView(const JsonValue& string)
{
    return {string.GetString(), string.GetStringLength()};
}

JsonValue convert(const Element& element, JsonAllocator& allocator, int depth);

JsonValue convertMembers(View document, JsonAllocator& allocator, int depth)
{
    JsonValue object(rapidjson::kObjectType);
    for (const Element& member : document)
        json::addMember(object, member.getKey(), convert(member, allocator, depth + 1), allocator);
    return object;
}

// Handles the types that convert() has no case for, such as dates and binary data. The value is
// wrapped, printed by libbson, parsed again and unwrapped.
JsonValue toExtended(const Element& element, JsonAllocator& allocator)
{
    const std::unique_ptr<char, void (*)(void*)> text(
        bson_as_json(NativeView(document(c_wrapperKey, element)), nullptr), bson_free);
    JsonDocument wrapper;
    if (!text || !wrapper.fromJson(text.get()))
        throw Exception("The member \"" + std::string(element.getKey()) + "\" has no JSON form");
    // The wrapper ends with this call, so the result is made with the caller's allocator.
    return json::makeValue(json::find(wrapper, c_wrapperKey), allocator);
}

JsonValue convert(const Element& element, JsonAllocator& allocator, int depth)
{
    // Each level of nesting adds one to the depth, so this bounds the recursion.
    if (depth > JsonDocument::maxDepth)
        throw Exception("The document is nested too deeply");

    switch (element.getType()) {
    case Type::Missing:
    // A missing element becomes a JSON null, just like a stored null.
    case Type::Null: return JsonValue();
    case Type::Boolean: return JsonValue(element.getBool());
    case Type::Int32:
    // JSON does not keep the width: an int64 of 5 is read back by append() as an int32.
    case Type::Int64: return JsonValue(element.getInt64());
    case Type::Double: return JsonValue(element.getDouble());
    case Type::String: return json::makeString(element.getStringView(), allocator);
    // The depth is passed on unchanged because convertMembers() adds the one for its members.
    case Type::Document: return convertMembers(element.getDocument(), allocator, depth);
    case Type::Array: {
        JsonValue array(rapidjson::kArrayType);
        for (const Element& entry : element.getArray())
            json::addEntry(array, convert(entry, allocator, depth + 1), allocator);
        return array;
    }
    case Type::ObjectId: {
        JsonValue object(rapidjson::kObjectType);
        json::Writer(object, allocator).add("$oid", element.getObjectId().toString());
        return object;
    }
    default: return toExtended(element, allocator);
    }
}

Document fromExtended(const JsonValue& object)
{
    // Produces text such as {"value":{"$oid":"..."}}, so the caller finds the result under the
    // wrapper key.
    const std::string text = JsonDocument().add(c_wrapperKey, object).toJson();
    bson_error_t error{};
    bson_t* wrapper = bson_new_from_json(reinterpret_cast<const uint8_t*>(text.data()), std::ssize(text), &error);
    if (!wrapper)
        throw Exception(error.message);
    // The returned document takes over the wrapper and frees it later.
    return Native::adopt(wrapper);
}

double readExtendedDouble(const JsonValue& value)
{
    // A value that is no string becomes empty text, which the parser below rejects.
    const std::string_view text = value.IsString() ? toView(value) : "";
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // Requires the whole text to be used: "1.5" passes, while "1.5x" stops early and throws. A
    // number beyond the range of a double throws as well.
    if (error != std::errc() || end != text.end())
        throw Exception("Not a number: " + json::toJson(value));
    return number;
}

void appendObject(Builder& builder, std::string_view key, const JsonValue& object)
{
    // Only the first key decides. An object with "$oid" in second place is stored as an ordinary
    // sub-document.
    const std::string_view firstKey = object.ObjectEmpty() ? "" : toView(object.MemberBegin()->name);
    if (firstKey == c_extendedDoubleKey)
        builder.append(key, readExtendedDouble(object.MemberBegin()->value));
    else if (std::ranges::find(c_extendedKeys, firstKey) != std::end(c_extendedKeys))
        builder.append(key, fromExtended(object)[c_wrapperKey]);
    else
        builder.append(key, fromJson(object));
}

void append(Builder& builder, std::string_view key, const JsonValue& value)
{
    if (value.IsObject()) {
        appendObject(builder, key, value);
    } else if (value.IsArray()) {
        // A plain Builder with index keys "0", "1" and so on lets the entries go through this same
        // function.
        Builder entries;
        for (rapidjson::SizeType index = 0; index < value.Size(); ++index)
            append(entries, std::to_string(index), value[index]);
        // The ArrayView makes the builder store an array; the bare view would be stored as a
        // sub-document.
        builder.append(key, ArrayView(entries.getView()));
    } else if (value.IsString()) {
        builder.append(key, toView(value));
    } else if (value.IsBool()) {
        builder.append(key, value.GetBool());
    } else if (value.IsInt()) {
        builder.append(key, value.GetInt());
    } else if (value.IsInt64()) {
        builder.append(key, value.GetInt64());
    } else if (value.IsUint64()) {
        // Reached only above the int64 range. The builder stores the same bits as a signed value,
        // so 18446744073709551615 becomes -1.
        builder.append(key, value.GetUint64());
    } else if (value.IsDouble()) {
        builder.append(key, value.GetDouble());
    } else {
        builder.append(key, nullptr);
    }
}

} // namespace

JsonDocument toJsonDocument(View document)
{
    JsonDocument result;
    // The values must come from the result's own allocator, because it has to live as long as they
    // do.
    result.getRoot() = convertMembers(document, result.GetAllocator(), 0);
    return result;
}

// The result may refer to memory of the given allocator and must not outlive it.
JsonValue toJsonValue(const Element& element, JsonAllocator& allocator)
{
    return convert(element, allocator, 0);
}

std::string toJson(View document)
{
    return toJsonDocument(document).toJson();
}

// Keeps the order of the members and also any repeated names.
Document fromJson(const ConstJsonObject& object)
{
    Builder builder;
    for (const auto& [name, value] : object)
        append(builder, toView(name), value);
    return builder.extract();
}

Document fromJson(const JsonValue& object)
{
    if (!object.IsObject())
        throw Exception("A document must be a JSON object");
    return fromJson(object.GetObject());
}

Document fromJson(std::string_view text)
{
    JsonDocument parsed;
    if (const rapidjson::ParseResult result = parsed.parse(text); result.IsError())
        throw Exception("The document is not valid JSON: " + json::toErrorString(result));
    // Text such as [1] is valid JSON but is refused by the object check in the overload called
    // here.
    return fromJson(parsed);
}

} // namespace bv::bson
