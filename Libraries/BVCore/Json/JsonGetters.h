#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/JsonTypes.h"

#include <concepts>
#include <cstdint>
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The getters read one member of an object or one entry of an array:
///
///     const int count = json::getInt(message, "Count");
///     const std::string first = json::getString(names, 0, "unnamed");
///
/// No content makes them throw. What is missing or of another type is logged as one error, and the default (zero or
/// empty unless given) is returned. Numbers count as they are written: 5 is no double, and 5.0 is no integer.
namespace bv::json {

/// What a getter looks into: a value, a document or a view. Values of other kinds have neither members nor entries.
struct Source {
    Source(const JsonValue& value)
    {
        if (value.IsObject())
            members = {value.MemberBegin().operator->(), value.MemberCount()};
        else if (value.IsArray())
            entries = {value.Begin(), value.End()};
    }

    template <bool IsConst>
    Source(const rapidjson::GenericObject<IsConst, JsonValue>& object)
        : members(object.MemberBegin().operator->(), object.MemberCount())
    {}

    template <bool IsConst>
    Source(const rapidjson::GenericArray<IsConst, JsonValue>& array) : entries(array.Begin(), array.End())
    {}

    std::span<const JsonValue::Member> members;
    std::span<const JsonValue> entries;
};

/// What a getter looks for: the name of a member or the index of an entry.
struct Key {
    Key(const char* memberName) : name(memberName ? memberName : "") {}
    Key(const std::string& memberName) : name(memberName) {}
    Key(std::string_view memberName) : name(memberName) {}

    template <std::integral Index>
    Key(Index entryIndex) : index(static_cast<std::size_t>(entryIndex)), isIndex(true)
    {}

    std::string_view name;
    std::size_t index = 0;
    bool isIndex = false;
};

/// The entry, or the first member of that name; null when there is none. Logs nothing.
BV_CORE_EXPORT const JsonValue* find(Source source, Key key);

inline bool exists(Source source, Key key)
{
    return json::find(source, key) != nullptr;
}

/// Reads a single value, or a collection of them. One entry of another type fails the whole collection.
template <typename Result>
struct BV_CORE_EXPORT Getter {
    Result operator()(Source source, Key key) const;
    Result operator()(Source source, Key key, const Result& fallback) const;

    const char* function;
};

/// Reads a view (an empty one on failure), or a collection of views (up to the first entry of another type).
template <typename Result>
struct BV_CORE_EXPORT ViewGetter {
    Result operator()(Source source, Key key) const;

    const char* function;
};

/// Reads an array into a buffer that the caller releases with delete[]; null on failure. The size is set whenever an
/// array was found, so it says nothing about success.
template <typename Element>
struct BV_CORE_EXPORT BufferGetter {
    [[nodiscard]] Element* operator()(Source source, Key key, unsigned& size) const;

    const char* function;
};

/// Whether the member or entry exists and has the type. Logs nothing.
struct TypeTest {
    bool operator()(Source source, Key key) const
    {
        const JsonValue* value = json::find(source, key);
        return value && (value->*test)();
    }

    bool (JsonValue::*test)() const;
};

inline constexpr Getter<bool> getBool{"bv::json::getBool"};
inline constexpr Getter<int> getInt{"bv::json::getInt"};
inline constexpr Getter<unsigned> getUInt{"bv::json::getUInt"};
inline constexpr Getter<std::int64_t> getInt64{"bv::json::getInt64"};
inline constexpr Getter<std::uint64_t> getUInt64{"bv::json::getUInt64"};
inline constexpr Getter<float> getFloat{"bv::json::getFloat"};
inline constexpr Getter<double> getDouble{"bv::json::getDouble"};
inline constexpr Getter<std::string> getString{"bv::json::getString"};

inline constexpr Getter<std::list<bool>> getBoolList{"bv::json::getBoolList"};
inline constexpr Getter<std::list<int>> getIntList{"bv::json::getIntList"};
inline constexpr Getter<std::list<unsigned>> getUIntList{"bv::json::getUIntList"};
inline constexpr Getter<std::list<std::int64_t>> getInt64List{"bv::json::getInt64List"};
inline constexpr Getter<std::list<std::uint64_t>> getUInt64List{"bv::json::getUInt64List"};
inline constexpr Getter<std::list<float>> getFloatList{"bv::json::getFloatList"};
inline constexpr Getter<std::list<double>> getDoubleList{"bv::json::getDoubleList"};
inline constexpr Getter<std::list<std::string>> getStringList{"bv::json::getStringList"};

inline constexpr Getter<std::vector<bool>> getBoolVector{"bv::json::getBoolVector"};
inline constexpr Getter<std::vector<int>> getIntVector{"bv::json::getIntVector"};
inline constexpr Getter<std::vector<unsigned>> getUIntVector{"bv::json::getUIntVector"};
inline constexpr Getter<std::vector<std::int64_t>> getInt64Vector{"bv::json::getInt64Vector"};
inline constexpr Getter<std::vector<std::uint64_t>> getUInt64Vector{"bv::json::getUInt64Vector"};
inline constexpr Getter<std::vector<float>> getFloatVector{"bv::json::getFloatVector"};
inline constexpr Getter<std::vector<double>> getDoubleVector{"bv::json::getDoubleVector"};
inline constexpr Getter<std::vector<std::string>> getStringVector{"bv::json::getStringVector"};

inline constexpr BufferGetter<bool> getBoolArray{"bv::json::getBoolArray"};
inline constexpr BufferGetter<int> getIntArray{"bv::json::getIntArray"};
inline constexpr BufferGetter<unsigned> getUIntArray{"bv::json::getUIntArray"};
inline constexpr BufferGetter<std::int64_t> getInt64Array{"bv::json::getInt64Array"};
inline constexpr BufferGetter<std::uint64_t> getUInt64Array{"bv::json::getUInt64Array"};
inline constexpr BufferGetter<float> getFloatArray{"bv::json::getFloatArray"};
inline constexpr BufferGetter<double> getDoubleArray{"bv::json::getDoubleArray"};

inline constexpr ViewGetter<ConstJsonObject> getObject{"bv::json::getObject"};
inline constexpr ViewGetter<ConstJsonArray> getArray{"bv::json::getArray"};
inline constexpr ViewGetter<std::list<ConstJsonObject>> getObjectList{"bv::json::getObjectList"};
inline constexpr ViewGetter<std::list<ConstJsonArray>> getArrayList{"bv::json::getArrayList"};
inline constexpr ViewGetter<std::vector<ConstJsonObject>> getObjectVector{"bv::json::getObjectVector"};
inline constexpr ViewGetter<std::vector<ConstJsonArray>> getArrayVector{"bv::json::getArrayVector"};

inline constexpr TypeTest isNull{&JsonValue::IsNull};
inline constexpr TypeTest isBool{&JsonValue::IsBool};
inline constexpr TypeTest isInt{&JsonValue::IsInt};
inline constexpr TypeTest isUInt{&JsonValue::IsUint};
inline constexpr TypeTest isInt64{&JsonValue::IsInt64};
inline constexpr TypeTest isUInt64{&JsonValue::IsUint64};
inline constexpr TypeTest isFloat{&JsonValue::IsFloat};
inline constexpr TypeTest isDouble{&JsonValue::IsDouble};
inline constexpr TypeTest isString{&JsonValue::IsString};
inline constexpr TypeTest isObject{&JsonValue::IsObject};
inline constexpr TypeTest isArray{&JsonValue::IsArray};

/// A bv::UID: the signed 64-bit number that the database holds, or the unsigned one of messages.
inline std::uint64_t getUID(Source source, Key key)
{
    return isInt64(source, key) ? static_cast<std::uint64_t>(getInt64(source, key)) : getUInt64(source, key);
}

struct EmptyValues {
    JsonValue object{rapidjson::kObjectType};
    JsonValue array{rapidjson::kArrayType};
};

/// What the views of failed reads show. Lives as long as the process.
BV_CORE_EXPORT const EmptyValues& getEmptyValues();

/// The first that fits of "bool", "string", "int32", "int64", "float", "double", "Object", "Array" and "Null".
/// Throws std::runtime_error for an integer beyond the signed 64-bit range.
BV_CORE_EXPORT std::string getTypeName(const JsonValue& value);

/// Whether the value can stand for the data type "bool", "char", "datetime", "double", "float", "int32", "int64",
/// "string" or "Complex". Throws std::runtime_error for any other name.
BV_CORE_EXPORT bool isOfType(const JsonValue& value, std::string_view typeName);

/// The value's kind, with both Booleans as kTrueType.
BV_CORE_EXPORT rapidjson::Type getNormaliseType(const JsonValue& value);

} // namespace bv::json
