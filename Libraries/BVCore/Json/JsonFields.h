#pragma once

#include "BVCore/Json/JsonReader.h"
#include "BVCore/Json/JsonWholeValue.h"
#include "BVCore/Json/JsonWriter.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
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
/// enumeration as its text), a CustomField (a form of its own), a RecordField (a form that the rest of the record
/// decides), a WithheldField (a secret), a MembersField (a record whose members stand among the record's) and the
/// BaseFields of a base class (or WrittenBaseFields, which its factory reads), each where it stands in the form. A
/// record whose values are checked and marked as changed by its setters (a property of an entity) names a getter and a
/// setter in place of a member: an AccessorField (or its kinds AccessorFieldOrDefault, AccessorFieldIfSet and
/// AccessorFieldReadAs), an IdField, a WholeValueField, or a MadeField.
///
/// A record that is written and read against a context, such as the model tree against which its references are
/// repaired, is written with `json::writeFields(writer, record, context)` and read with
/// `json::readFields(object, record, context)`; its table may then hold BeforeWriting and AfterReading steps and
/// DerivedValues, which are given the context.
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
/// back: for what no getter or conversion describes, such as entries made by a factory. A record read with a context
/// gives it to a `read(object, key, value, context)`, such as the reader under whose name an invalid entry is told.
template <typename Owner, typename Value, typename Write, typename Read>
struct CustomField {
    const char* key;
    Value Owner::*member;
    Write write;
    Read read;
};

/// A member whose form depends on the rest of the record or of the object, which `write(writer, key, record)` appends
/// and `read(object, key, record)` reads back: such as times that only some versions of a form hold, or entries that
/// name other members of the record by their labels.
///
///     json::RecordField{"quantities", writeWithLabels, appendQuantities}
template <typename Write, typename Read>
struct RecordField {
    const char* key;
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
/// and reads them from there. One with a table of its own is read afresh, so that what the object lacks takes the
/// member's default.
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

/// As an AccessorField, but always read: a missing member takes the default of the getter of its type, with its report.
template <typename Get, typename Set>
struct AccessorFieldOrDefault {
    const char* key;
    Get getter;
    Set setter;
};

/// As an AccessorField, but written only where the value is other than that of its type's default (a flag that is
/// set, a text that is not empty), so that the records that never set it keep the form they always had.
template <typename Get, typename Set>
struct AccessorFieldIfSet {
    const char* key;
    Get getter;
    Set setter;
};

/// As an AccessorField, but read, when it is there, as `read(object, key, record)` reads it: for a value whose reading
/// needs the record (its name in a refusal) or takes a form that no getter reads.
template <typename Get, typename Set, typename Read>
struct AccessorFieldReadAs {
    const char* key;
    Get getter;
    Set setter;
    Read read;
};

/// A bv::UID given through `getter` and taken through `setter`: stored as the signed 64-bit number that the database
/// holds, and read in either width (messages carry the unsigned one). Always read.
template <typename Get, typename Set>
struct IdField {
    const char* key;
    Get getter;
    Set setter;
};

/// A value that a factory builds: written as `getter` gives it, and read by `make(member)` from the member's object,
/// which gives an owning pointer that `setter(record, made)` takes. When it gives none (and has told why), the record
/// keeps its value, and the fields after this one in the read order are not read.
///
///     json::MadeField{"Value", &Fill::getPainter, &PainterFactory::create, &Fill::takePainter}
template <typename Get, typename Make, typename Set>
struct MadeField {
    const char* key;
    Get getter;
    Make make;
    Set setter;
};

/// A step that `step(record, context)` takes when the writing comes to it, such as repairing a reference against the
/// model tree before it is written. Nothing is read.
template <typename Step>
struct BeforeWriting {
    Step step;
};

/// A step that `step(record, context)` takes when the reading comes to it, such as repairing a reference that has just
/// been read. Nothing is written.
template <typename Step>
struct AfterReading {
    Step step;
};

/// A value that `derive(record, context)` gives as an optional, written when it holds one and never read: what only the
/// context knows, such as the entries that the model tree offers for a reference.
template <typename Derive>
struct DerivedValue {
    const char* key;
    Derive derive;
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

/// The context of a record that is written and read without one.
struct NoContext {};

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
        writer.addObjects(key, value, [](Writer& entry, const auto& element) { writeFields(entry, element); });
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

template <typename Record, typename Write, typename Read>
void writeField(Writer& writer, const Record& record, const RecordField<Write, Read>& field)
{
    field.write(writer, field.key, record);
}

template <typename Record, typename Base>
void writeField(Writer& writer, const Record& record, BaseFields<Base>)
{
    record.Base::addToJsonObject(writer.getObject(), writer.getAllocator());
}

template <typename Record, typename Owner, typename Value>
void writeField(Writer& writer, const Record& record, const MembersField<Owner, Value>& field)
{
    if constexpr (TabledOnly<Value>)
        writeFields(writer, record.*field.member);
    else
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

template <typename Record, typename Write, typename Read>
void readField(const ConstJsonObject& object, Record& record, const RecordField<Write, Read>& field)
{
    field.read(object, field.key, record);
}

template <typename Record, typename Owner, typename Value, typename Write, typename Read, typename Context>
requires std::invocable<const Read&, const ConstJsonObject&, const char*, Value&, const Context&>
void readField(const ConstJsonObject& object, Record& record, const CustomField<Owner, Value, Write, Read>& field,
               const Context& context)
{
    field.read(object, field.key, record.*field.member, context);
}

template <typename Record, typename Base>
void readField(const ConstJsonObject& object, Record& record, BaseFields<Base>)
{
    record.Base::setFromJsonObject(object);
}

template <typename Record, typename Owner, typename Value>
void readField(const ConstJsonObject& object, Record& record, const MembersField<Owner, Value>& field)
{
    if constexpr (TabledOnly<Value>) {
        // Read afresh, so that what the object lacks takes the member's default.
        Value value{};
        readFields(object, value);
        record.*field.member = std::move(value);
    } else {
        (record.*field.member).setFromJsonObject(object);
    }
}

template <typename Record, typename Base>
void readField(const ConstJsonObject&, Record&, WrittenBaseFields<Base>)
{}

template <typename Record, typename Get, typename Set>
void writeField(Writer& writer, const Record& record, const AccessorFieldOrDefault<Get, Set>& field)
{
    writeValue(writer, field.key, std::invoke(field.getter, record));
}

template <typename Record, typename Get, typename Set>
void readField(const ConstJsonObject& object, Record& record, const AccessorFieldOrDefault<Get, Set>& field)
{
    std::invoke(field.setter, record, json::get<AccessedValue<Record, Get>>(object, field.key));
}

template <typename Record, typename Get, typename Set>
void writeField(Writer& writer, const Record& record, const AccessorFieldIfSet<Get, Set>& field)
{
    const auto& value = std::invoke(field.getter, record);
    if (value != AccessedValue<Record, Get>{})
        writeValue(writer, field.key, value);
}

template <typename Record, typename Get, typename Set>
void readField(const ConstJsonObject& object, Record& record, const AccessorFieldIfSet<Get, Set>& field)
{
    if (exists(object, field.key))
        std::invoke(field.setter, record, json::get<AccessedValue<Record, Get>>(object, field.key));
}

template <typename Record, typename Get, typename Set, typename Read>
void writeField(Writer& writer, const Record& record, const AccessorFieldReadAs<Get, Set, Read>& field)
{
    writeValue(writer, field.key, std::invoke(field.getter, record));
}

template <typename Record, typename Get, typename Set, typename Read>
void readField(const ConstJsonObject& object, Record& record, const AccessorFieldReadAs<Get, Set, Read>& field)
{
    if (exists(object, field.key))
        std::invoke(field.setter, record, field.read(object, field.key, std::as_const(record)));
}

template <typename Record, typename Get, typename Set>
void writeField(Writer& writer, const Record& record, const IdField<Get, Set>& field)
{
    static_assert(std::is_same_v<AccessedValue<Record, Get>, std::uint64_t>, "an identifier is a bv::UID");
    writer.add(field.key, static_cast<std::int64_t>(std::invoke(field.getter, record)));
}

template <typename Record, typename Get, typename Set>
void readField(const ConstJsonObject& object, Record& record, const IdField<Get, Set>& field)
{
    std::invoke(field.setter, record, getUID(object, field.key));
}

template <typename Record, typename Step, typename Context>
void writeField(Writer&, Record& record, const BeforeWriting<Step>& field, const Context& context)
{
    static_assert(!std::is_same_v<Context, NoContext>, "a record with steps is written with its context");
    field.step(record, context);
}

template <typename Record, typename Step, typename Context>
void readField(const ConstJsonObject&, Record&, const BeforeWriting<Step>&, const Context&)
{}

template <typename Record, typename Step, typename Context>
void writeField(Writer&, Record&, const AfterReading<Step>&, const Context&)
{}

template <typename Record, typename Step, typename Context>
void readField(const ConstJsonObject&, Record& record, const AfterReading<Step>& field, const Context& context)
{
    static_assert(!std::is_same_v<Context, NoContext>, "a record with steps is read with its context");
    field.step(record, context);
}

template <typename Record, typename Derive, typename Context>
void writeField(Writer& writer, Record& record, const DerivedValue<Derive>& field, const Context& context)
{
    static_assert(!std::is_same_v<Context, NoContext>, "a derived value is written with its context");
    if (const auto value = field.derive(std::as_const(record), context))
        writeValue(writer, field.key, *value);
}

template <typename Record, typename Derive, typename Context>
void readField(const ConstJsonObject&, Record&, const DerivedValue<Derive>&, const Context&)
{}

template <typename Record, typename Get, typename Make, typename Set>
void writeField(Writer& writer, const Record& record, const MadeField<Get, Make, Set>& field)
{
    writeValue(writer, field.key, std::invoke(field.getter, record));
}

/// False when the factory made nothing, which ends the reading of the record.
template <typename Record, typename Get, typename Make, typename Set>
bool readField(const ConstJsonObject& object, Record& record, const MadeField<Get, Make, Set>& field)
{
    auto made = std::invoke(field.make, getObject(object, field.key));
    if (!made)
        return false;
    std::invoke(field.setter, record, std::move(made));
    return true;
}

/// Gives the context to the fields that take one.
template <typename Record, typename Field, typename Context>
void writeFieldIn(Writer& writer, Record& record, const Field& field, const Context& context)
{
    if constexpr (requires { writeField(writer, record, field, context); })
        writeField(writer, record, field, context);
    else
        writeField(writer, std::as_const(record), field);
}

/// Whether the fields after this one are read.
template <typename Record, typename Field, typename Context>
bool readFieldIn(const ConstJsonObject& object, Record& record, const Field& field, const Context& context)
{
    if constexpr (requires { readField(object, record, field, context); }) {
        readField(object, record, field, context);
    } else if constexpr (std::is_same_v<decltype(readField(object, record, field)), bool>) {
        return readField(object, record, field);
    } else {
        readField(object, record, field);
    }
    return true;
}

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
template <typename Record, typename Context, std::size_t... rank>
void readInOrder(const ConstJsonObject& object, Record& record, const Context& context, std::index_sequence<rank...>)
{
    constexpr auto& order = FieldTable<Record>::readOrder;
    (readFieldIn(object, record, std::get<static_cast<std::size_t>(order[rank])>(FieldTable<Record>::fields),
                 context) &&
     ...);
}

} // namespace detail

/// Appends the record's fields to the writer's object, in the order of its table, with the context that its steps and
/// derived values are given. A record with steps is written as one that may change.
template <typename Record, typename Context>
void writeFields(Writer writer, Record& record, const Context& context)
{
    std::apply([&](const auto&... field) { (detail::writeFieldIn(writer, record, field, context), ...); },
               FieldTable<std::remove_const_t<Record>>::fields);
}

/// Appends the record's fields to the writer's object, in the order of its table.
template <typename Record>
void writeFields(Writer writer, const Record& record)
{
    writeFields(writer, record, detail::NoContext{});
}

/// Replaces the record's fields by what the object holds, in the order of its table or its read order, with the
/// context that its steps are given.
template <typename Record, typename Context>
void readFields(const ConstJsonObject& object, Record& record, const Context& context)
{
    if constexpr (HasReadOrder<Record>) {
        constexpr auto& order = FieldTable<Record>::readOrder;
        static_assert(detail::isOrderOfFields<std::tuple_size_v<decltype(FieldTable<Record>::fields)>>(order),
                      "a read order names each field of the table once");
        detail::readInOrder(object, record, context, std::make_index_sequence<order.size()>{});
    } else {
        std::apply([&](const auto&... field) { (detail::readFieldIn(object, record, field, context) && ...); },
                   FieldTable<Record>::fields);
    }
}

/// Replaces the record's fields by what the object holds, in the order of its table or its read order.
template <typename Record>
void readFields(const ConstJsonObject& object, Record& record)
{
    readFields(object, record, detail::NoContext{});
}

} // namespace bv::json
