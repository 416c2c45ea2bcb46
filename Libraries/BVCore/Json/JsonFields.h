#pragma once

#include "BVCore/Json/JsonReader.h"
#include "BVCore/Json/JsonWholeValue.h"
#include "BVCore/Json/JsonWriter.h"

#include <array>
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

/// One table names each member of a record once, with its key, in the order of the record's JSON form, and serves
/// both writing and reading:
///
///     template <>
///     struct json::FieldTable<Font> {
///         static constexpr std::tuple fields{json::Field{"Family", &Font::m_family},
///                                            json::Field{"SizePx", &Font::m_size}};
///     };
///
///     void Font::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
///     {
///         json::writeFields({object, allocator}, *this);
///     }
///
///     void Font::setFromJsonObject(const ConstJsonObject& object)
///     {
///         json::readFields(object, *this);
///     }
///
/// A field is written as json::Writer::add writes its value, and read as json::Reader::read reads it, with the
/// getter that its type calls for (both integer widths, the getters' reports and defaults). A member that is a record
/// with a table of its own, or a list of them, is written and read with that table. A class with private members
/// declares `friend struct json::FieldTable<Class>;` (the template is declared with the JSON types).
///
/// Besides Field, a table may hold a FieldIfPresent, a FieldIfPresentOr, a WrittenValue, a ConvertedField (an
/// enumeration as its text), a CustomField (a form of its own), a WithheldField (a secret), a MembersField (a record
/// whose members stand among the record's) and the BaseFields of a base class (or WrittenBaseFields, which its factory
/// reads), each where it stands in the form. A record whose values are checked and marked as changed by its setters
/// (a property of an entity) names a getter and a setter in place of a member: an AccessorField, or a WholeValueField.
///
/// A record that reads its members in another order than it writes them (the reports of missing members come in the
/// order of reading) gives the positions of its fields in that order, beside its table:
///
///     static constexpr std::array readOrder{2, 0, 1};
namespace bv::json {

template <typename Owner, typename Value>
struct Field {
    const char* key;
    Value Owner::*member;
};

/// Read only when the member is there: a missing one leaves the value as it was, and is not reported.
template <typename Owner, typename Value>
struct FieldIfPresent {
    const char* key;
    Value Owner::*member;
};

/// Read only when the member is there: a missing one takes the fallback, and is not reported.
///
///     json::FieldIfPresentOr{"VaryLineStyles", &Plot::m_varyLineStyles, false}
template <typename Owner, typename Value, typename Fallback>
struct FieldIfPresentOr {
    const char* key;
    Value Owner::*member;
    Fallback fallback;
};

/// A value that the record gives through `getter` and that is written but never read, such as the version of a form
/// or the key of the factory that rebuilds the record.
template <typename Owner, typename Value>
struct WrittenValue {
    const char* key;
    Value (Owner::*getter)() const;
};

/// A member written in another form, such as an enumeration as its text: `toForm(value)` is written, and on reading
/// `fromForm` turns the form, read with the getter of its type, back into the value.
///
///     json::ConvertedField{"Size", &Style::m_size, [](Size size) { return toString(size); },
///                          [](const std::string& text) { return stringToSize(text); }}
template <typename Owner, typename Value, typename ToForm, typename FromForm>
struct ConvertedField {
    const char* key;
    Value Owner::*member;
    ToForm toForm;
    FromForm fromForm;
};

/// A member with a form of its own, which `write(writer, key, value)` appends and `read(object, key, value)` reads
/// back: for what no getter or conversion describes, such as entries made by a factory.
template <typename Owner, typename Value, typename Write, typename Read>
struct CustomField {
    const char* key;
    Value Owner::*member;
    Write write;
    Read read;
};

/// A text whose key is kept, but whose value never leaves the process: it is written empty.
template <typename Owner>
struct WithheldField : Field<Owner, std::string> {};

/// The members of a base class, written and read by the base itself, where they stand in the form.
template <typename Base>
struct BaseFields {};

/// A member that is a record of its own whose members stand among the record's, without a key: it writes them there,
/// and reads them from there.
template <typename Owner, typename Value>
struct MembersField {
    Value Owner::*member;
};

/// The members that a base class writes and whoever makes the record has read already, such as the class name by
/// which a factory creates it: written by the base, where they stand in the form, and not read again.
template <typename Base>
struct WrittenBaseFields {};

/// A value that the record gives through `getter` and takes through `setter`, which may check it and mark the record
/// as changed. Read only when the member is there; one of another type is read as the getter of its type reads it,
/// with `fallback` in place of that getter's default.
///
///     json::AccessorField{"AllowCustom", &Selection::getAllowCustomValues, &Selection::setAllowCustomValues, true}
template <typename Get, typename Set, typename Fallback = std::nullptr_t>
struct AccessorField {
    const char* key;
    Get getter;
    Set setter;
    Fallback fallback = nullptr;
};

template <typename Get, typename Set>
AccessorField(const char*, Get, Set) -> AccessorField<Get, Set>;
template <typename Get, typename Set, typename Fallback>
AccessorField(const char*, Get, Set, Fallback) -> AccessorField<Get, Set, Fallback>;

/// The value of a record that has `getName()`, given through `getter` and taken through `setter`: always read, and
/// read whole or refused with an UnreadableValue that names the record, as json::readWholeDouble and its kin read.
template <typename Get, typename Set>
struct WholeValueField {
    const char* key;
    Get getter;
    Set setter;
};

template <typename Record>
concept HasFieldTable = requires
{
    FieldTable<Record>::fields;
};

template <typename Record>
concept HasReadOrder = requires
{
    FieldTable<Record>::readOrder;
};

template <typename Record>
void writeFields(Writer writer, const Record& record);

template <typename Record>
void readFields(const ConstJsonObject& object, Record& record);

namespace detail {

/// Records that write and read themselves do so; the others with a table are written by it.
template <typename T>
concept TabledOnly = HasFieldTable<T> && !requires(const T& record, JsonValue& object, JsonAllocator& allocator)
{
    record.addToJsonObject(object, allocator);
};

template <typename T>
concept TabledOnlyList = requires
{
    requires TabledOnly<typename T::value_type>;
};

/// Integers narrower than 32 bits, whose lists are read whole as 32-bit ones, each entry keeping its low bits.
template <typename T>
concept NarrowIntegerList = requires
{
    typename T::value_type;
    requires std::is_same_v<T, std::list<typename T::value_type>> ||
        std::is_same_v<T, std::vector<typename T::value_type>>;
    requires std::is_integral_v<typename T::value_type> && !std::is_same_v<typename T::value_type, bool> &&
        (sizeof(typename T::value_type) < sizeof(int));
};

template <typename Value>
void writeValue(Writer& writer, const char* key, const Value& value)
{
    if constexpr (TabledOnly<Value>)
        writer.addObject(key, [&](Writer& inner) { writeFields(inner, value); });
    else if constexpr (TabledOnlyList<Value>)
        writer.addObjects(key, value, writeFields<typename Value::value_type>);
    else
        writer.add(key, value);
}

template <typename Value>
void readValue(const ConstJsonObject& object, const char* key, Value& value)
{
    if constexpr (TabledOnly<Value>) {
        readFields(getObject(object, key), value);
    } else if constexpr (TabledOnlyList<Value>) {
        value.clear();
        for (const ConstJsonObject& entry : getObjectList(object, key))
            readFields(entry, value.emplace_back());
    } else if constexpr (NarrowIntegerList<Value>) {
        // One entry of another kind empties the list, as with the wider integers.
        using Wide = std::conditional_t<std::is_signed_v<typename Value::value_type>, int, unsigned>;
        value.clear();
        for (const Wide entry : json::get<std::list<Wide>>(object, key))
            value.push_back(static_cast<typename Value::value_type>(entry));
    } else {
        Reader(object).read(key, value);
    }
}

template <typename Record, typename Owner, typename Value>
void writeField(Writer& writer, const Record& record, const Field<Owner, Value>& field)
{
    writeValue(writer, field.key, record.*field.member);
}

template <typename Record, typename Owner, typename Value>
void writeField(Writer& writer, const Record& record, const FieldIfPresent<Owner, Value>& field)
{
    writeValue(writer, field.key, record.*field.member);
}

template <typename Record, typename Owner, typename Value, typename Fallback>
void writeField(Writer& writer, const Record& record, const FieldIfPresentOr<Owner, Value, Fallback>& field)
{
    writeValue(writer, field.key, record.*field.member);
}

template <typename Record, typename Owner, typename Value>
void writeField(Writer& writer, const Record& record, const WrittenValue<Owner, Value>& field)
{
    writer.add(field.key, (record.*field.getter)());
}

template <typename Record, typename Owner>
void writeField(Writer& writer, const Record&, const WithheldField<Owner>& field)
{
    writer.add(field.key, "");
}

template <typename Record, typename Owner, typename Value, typename ToForm, typename FromForm>
void writeField(Writer& writer, const Record& record, const ConvertedField<Owner, Value, ToForm, FromForm>& field)
{
    writer.add(field.key, field.toForm(record.*field.member));
}

template <typename Record, typename Owner, typename Value, typename Write, typename Read>
void writeField(Writer& writer, const Record& record, const CustomField<Owner, Value, Write, Read>& field)
{
    field.write(writer, field.key, record.*field.member);
}

template <typename Record, typename Base>
void writeField(Writer& writer, const Record& record, BaseFields<Base>)
{
    record.Base::addToJsonObject(writer.getObject(), writer.getAllocator());
}

template <typename Record, typename Owner, typename Value>
void writeField(Writer& writer, const Record& record, const MembersField<Owner, Value>& field)
{
    writer.addMembersOf(record.*field.member);
}

template <typename Record, typename Base>
void writeField(Writer& writer, const Record& record, WrittenBaseFields<Base>)
{
    record.Base::addToJsonObject(writer.getObject(), writer.getAllocator());
}

template <typename Record, typename Get>
using AccessedValue = std::remove_cvref_t<std::invoke_result_t<const Get&, const Record&>>;

template <typename Record, typename Get, typename Set, typename Fallback>
void writeField(Writer& writer, const Record& record, const AccessorField<Get, Set, Fallback>& field)
{
    writeValue(writer, field.key, std::invoke(field.getter, record));
}

template <typename Record, typename Get, typename Set>
void writeField(Writer& writer, const Record& record, const WholeValueField<Get, Set>& field)
{
    writeValue(writer, field.key, std::invoke(field.getter, record));
}

template <typename Record, typename Get, typename Set, typename Fallback>
void readField(const ConstJsonObject& object, Record& record, const AccessorField<Get, Set, Fallback>& field)
{
    using Value = AccessedValue<Record, Get>;
    if (!exists(object, field.key))
        return;
    if constexpr (std::is_null_pointer_v<Fallback>)
        std::invoke(field.setter, record, json::get<Value>(object, field.key));
    else
        std::invoke(field.setter, record, gettersOf<Value>.single(object, field.key, Value(field.fallback)));
}

template <typename Record, typename Get, typename Set>
void readField(const ConstJsonObject& object, Record& record, const WholeValueField<Get, Set>& field)
{
    using Value = AccessedValue<Record, Get>;
    const auto read = [&] {
        if constexpr (std::is_same_v<Value, bool>)
            return readWholeBool(object, field.key, record.getName());
        else if constexpr (std::is_same_v<Value, std::int32_t>)
            return readWholeInt32(object, field.key, record.getName());
        else if constexpr (std::is_same_v<Value, double>)
            return readWholeDouble(object, field.key, record.getName());
        else
            return readWholeText(object, field.key, record.getName());
    };
    std::invoke(field.setter, record, read());
}

template <typename Record, typename Owner, typename Value>
void readField(const ConstJsonObject& object, Record& record, const Field<Owner, Value>& field)
{
    readValue(object, field.key, record.*field.member);
}

template <typename Record, typename Owner, typename Value>
void readField(const ConstJsonObject& object, Record& record, const FieldIfPresent<Owner, Value>& field)
{
    if (exists(object, field.key))
        readValue(object, field.key, record.*field.member);
}

template <typename Record, typename Owner, typename Value, typename Fallback>
void readField(const ConstJsonObject& object, Record& record, const FieldIfPresentOr<Owner, Value, Fallback>& field)
{
    if (exists(object, field.key))
        readValue(object, field.key, record.*field.member);
    else
        record.*field.member = field.fallback;
}

template <typename Record, typename Owner, typename Value>
void readField(const ConstJsonObject&, Record&, const WrittenValue<Owner, Value>&)
{}

template <typename Record, typename Owner, typename Value, typename ToForm, typename FromForm>
void readField(const ConstJsonObject& object, Record& record,
               const ConvertedField<Owner, Value, ToForm, FromForm>& field)
{
    using Form = std::remove_cvref_t<std::invoke_result_t<const ToForm&, const Value&>>;
    record.*field.member = field.fromForm(json::get<Form>(object, field.key));
}

template <typename Record, typename Owner, typename Value, typename Write, typename Read>
void readField(const ConstJsonObject& object, Record& record, const CustomField<Owner, Value, Write, Read>& field)
{
    field.read(object, field.key, record.*field.member);
}

template <typename Record, typename Base>
void readField(const ConstJsonObject& object, Record& record, BaseFields<Base>)
{
    record.Base::setFromJsonObject(object);
}

template <typename Record, typename Owner, typename Value>
void readField(const ConstJsonObject& object, Record& record, const MembersField<Owner, Value>& field)
{
    (record.*field.member).setFromJsonObject(object);
}

template <typename Record, typename Base>
void readField(const ConstJsonObject&, Record&, WrittenBaseFields<Base>)
{}

/// Whether a read order names every field of the table exactly once.
template <std::size_t count, typename Index, std::size_t size>
constexpr bool isOrderOfFields(const std::array<Index, size>& order)
{
    if (size != count)
        return false;
    std::array<bool, size> seen{};
    for (const Index position : order) {
        if constexpr (std::is_signed_v<Index>) {
            if (position < 0)
                return false;
        }
        const auto at = static_cast<std::size_t>(position);
        if (at >= size || seen[at])
            return false;
        seen[at] = true;
    }
    return true;
}

/// Reads the fields of the table in its read order, the field at `order[rank]` as the rank-th.
template <typename Record, std::size_t... rank>
void readInOrder(const ConstJsonObject& object, Record& record, std::index_sequence<rank...>)
{
    constexpr auto& order = FieldTable<Record>::readOrder;
    (readField(object, record, std::get<static_cast<std::size_t>(order[rank])>(FieldTable<Record>::fields)), ...);
}

} // namespace detail

/// Appends the record's fields to the writer's object, in the order of its table.
template <typename Record>
void writeFields(Writer writer, const Record& record)
{
    std::apply([&](const auto&... field) { (detail::writeField(writer, record, field), ...); },
               FieldTable<Record>::fields);
}

/// Replaces the record's fields by what the object holds, in the order of its table or its read order.
template <typename Record>
void readFields(const ConstJsonObject& object, Record& record)
{
    if constexpr (HasReadOrder<Record>) {
        constexpr auto& order = FieldTable<Record>::readOrder;
        static_assert(detail::isOrderOfFields<std::tuple_size_v<decltype(FieldTable<Record>::fields)>>(order),
                      "a read order names each field of the table once");
        detail::readInOrder(object, record, std::make_index_sequence<order.size()>{});
    } else {
        std::apply([&](const auto&... field) { (detail::readField(object, record, field), ...); },
                   FieldTable<Record>::fields);
    }
}

} // namespace bv::json
