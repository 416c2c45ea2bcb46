#include "BVCore/Json/JsonGetters.h"

#include "BVCore/Logging/Log.h"

#include <iterator>
#include <memory>
#include <tuple>

namespace bv::json {

namespace {

/// How reports name a type, and how it is recognised and read.
template <typename T>
struct Type {
    const char* word;
    bool (JsonValue::*test)() const;
    T (*read)(const JsonValue&);
};

template <typename T, auto Read>
T readAs(const JsonValue& value)
{
    return (value.*Read)();
}

using V = JsonValue;
constexpr std::tuple types{
    Type<bool>{"Bool", &V::IsBool, readAs<bool, &V::GetBool>},
    Type<int>{"Int", &V::IsInt, readAs<int, &V::GetInt>},
    Type<unsigned>{"Uint", &V::IsUint, readAs<unsigned, &V::GetUint>},
    Type<std::int64_t>{"Int64", &V::IsInt64, readAs<std::int64_t, &V::GetInt64>},
    Type<std::uint64_t>{"Uint64", &V::IsUint64, readAs<std::uint64_t, &V::GetUint64>},
    Type<float>{"Float", &V::IsFloat, readAs<float, &V::GetFloat>},
    Type<double>{"Double", &V::IsDouble, readAs<double, &V::GetDouble>},
    // With its length, since a text may hold a zero character, which would otherwise end it there.
    Type<std::string>{"String", &V::IsString,
                      [](const V& value) { return std::string(value.GetString(), value.GetStringLength()); }},
    Type<ConstJsonObject>{"Object", &V::IsObject, [](const V& value) { return value.GetObject(); }},
    Type<ConstJsonArray>{"Array", &V::IsArray, [](const V& value) { return value.GetArray(); }},
};

template <typename T>
constexpr Type<T> typeOf = std::get<Type<T>>(types);

template <typename T>
concept Collection = !std::is_same_v<T, std::string> && requires
{
    typename T::value_type;
};

template <typename T>
const JsonValue* findTyped(Source source, Key key, const char* function)
{
    const JsonValue* value = find(source, key);
    if (value && (value->*typeOf<T>.test)())
        return value;

    if (key.isIndex)
        BV_LOG_AS(function, ERROR_LOG, "Array entry \"" << key.index << "\" is not a " << typeOf<T>.word);
    else if (value)
        BV_LOG_AS(function, ERROR_LOG, "JSON object member \"" << key.name << "\" is not a " << typeOf<T>.word);
    else
        BV_LOG_AS(function, ERROR_LOG, "JSON object member \"" << key.name << "\" missing");
    return nullptr;
}

/// False when it had to stop at an entry of another type.
template <typename T, typename Output>
bool readEntries(const JsonValue& array, Output output, const char* function)
{
    for (const JsonValue& entry : array.GetArray()) {
        if (!(entry.*typeOf<T>.test)()) {
            BV_LOG_AS(function, ERROR_LOG,
                      "Array entry at index \"" << &entry - array.Begin() << "\" is not a " << typeOf<T>.word);
            return false;
        }
        *output++ = typeOf<T>.read(entry);
    }
    return true;
}

template <Collection Result>
bool readCollection(Source source, Key key, Result& result, const char* function)
{
    const JsonValue* array = findTyped<ConstJsonArray>(source, key, function);
    if (!array)
        return false;
    if constexpr (requires { result.reserve(0); })
        result.reserve(array->Size());
    return readEntries<typename Result::value_type>(*array, std::back_inserter(result), function);
}

} // namespace

const JsonValue* find(Source source, Key key)
{
    if (key.isIndex)
        return key.index < source.entries.size() ? &source.entries[key.index] : nullptr;

    for (const JsonValue::Member& member : source.members) {
        if (std::string_view(member.name.GetString(), member.name.GetStringLength()) == key.name)
            return &member.value;
    }
    return nullptr;
}

template <typename Result>
Result Getter<Result>::operator()(Source source, Key key) const
{
    return (*this)(source, key, Result());
}

template <typename Result>
Result Getter<Result>::operator()(Source source, Key key, const Result& fallback) const
{
    if constexpr (Collection<Result>) {
        if (Result result; readCollection(source, key, result, function))
            return result;
    } else if (const JsonValue* value = findTyped<Result>(source, key, function)) {
        return typeOf<Result>.read(*value);
    }
    return fallback;
}

template <typename Result>
Result ViewGetter<Result>::operator()(Source source, Key key) const
{
    if constexpr (Collection<Result>) {
        Result result;
        readCollection(source, key, result, function);
        return result;
    } else {
        const JsonValue* value = findTyped<Result>(source, key, function);
        if (!value)
            value = std::is_same_v<Result, ConstJsonObject> ? &getEmptyValues().object : &getEmptyValues().array;
        return typeOf<Result>.read(*value);
    }
}

template <typename Element>
Element* BufferGetter<Element>::operator()(Source source, Key key, unsigned& size) const
{
    const JsonValue* array = findTyped<ConstJsonArray>(source, key, function);
    if (!array)
        return nullptr;
    size = array->Size();
    auto buffer = std::make_unique<Element[]>(size);
    return readEntries<Element>(*array, buffer.get(), function) ? buffer.release() : nullptr;
}

#define BV_INSTANTIATE_GETTERS(Family, T)                                                                              \
    template struct Family<T>;                                                                                         \
    template struct Family<std::list<T>>;                                                                              \
    template struct Family<std::vector<T>>

#define BV_INSTANTIATE_PLAIN_GETTERS(T)                                                                                \
    BV_INSTANTIATE_GETTERS(Getter, T);                                                                                 \
    template struct BufferGetter<T>

BV_INSTANTIATE_PLAIN_GETTERS(bool);
BV_INSTANTIATE_PLAIN_GETTERS(int);
BV_INSTANTIATE_PLAIN_GETTERS(unsigned);
BV_INSTANTIATE_PLAIN_GETTERS(std::int64_t);
BV_INSTANTIATE_PLAIN_GETTERS(std::uint64_t);
BV_INSTANTIATE_PLAIN_GETTERS(float);
BV_INSTANTIATE_PLAIN_GETTERS(double);
BV_INSTANTIATE_GETTERS(Getter, std::string);
BV_INSTANTIATE_GETTERS(ViewGetter, ConstJsonObject);
BV_INSTANTIATE_GETTERS(ViewGetter, ConstJsonArray);

const EmptyValues& getEmptyValues()
{
    static const EmptyValues values;
    return values;
}

std::string getTypeName(const JsonValue& value)
{
    constexpr std::pair<const char*, bool (V::*)() const> names[] = {
        {"bool", &V::IsBool},     {"string", &V::IsString}, {"int32", &V::IsInt},
        {"int64", &V::IsInt64},   {"float", &V::IsFloat},   {"double", &V::IsDouble},
        {"Object", &V::IsObject}, {"Array", &V::IsArray},   {"Null", &V::IsNull}};
    for (const auto& [name, test] : names) {
        if ((value.*test)())
            return name;
    }
    throw std::runtime_error("Unknown JSON value type");
}

bool isOfType(const JsonValue& value, std::string_view typeName)
{
    if (typeName == "char")
        return value.IsString() && value.GetStringLength() == 1;
    if (typeName == "Complex")
        return value.IsArray() && value.Size() == 2;

    constexpr std::pair<std::string_view, bool (V::*)() const> tests[] = {
        {"bool", &V::IsBool}, {"datetime", &V::IsInt64}, {"double", &V::IsDouble}, {"float", &V::IsFloat},
        {"int32", &V::IsInt}, {"int64", &V::IsInt64},    {"string", &V::IsString}};
    for (const auto& [name, test] : tests) {
        if (name == typeName)
            return (value.*test)();
    }
    throw std::runtime_error("Unknown type name: " + std::string(typeName));
}

rapidjson::Type getNormaliseType(const JsonValue& value)
{
    return value.IsBool() ? rapidjson::kTrueType : value.GetType();
}

} // namespace bv::json
