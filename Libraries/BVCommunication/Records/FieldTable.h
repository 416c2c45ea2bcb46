#pragma once

#include "BVCore/Json/Json.h"

#include <list>
#include <tuple>

namespace bv::intern {

template <typename Record, typename Value>
struct Field {
    const char* key;
    Value Record::*member;
};

/// A text whose key is kept, but whose value never leaves the process.
template <typename Record>
struct WithheldField : Field<Record, std::string> {};

/// Specialised for a record with `static constexpr std::tuple fields{Field{"Key", &Record::member}, ...}`, in the order
/// of its JSON form, so that one table serves writing and reading. A member may be another such record, or a list of
/// them.
template <typename Record>
struct FieldTable;

template <typename Record>
concept HasFieldTable = requires
{
    FieldTable<Record>::fields;
};

template <typename Record>
void writeFields(json::Writer writer, const Record& record);

template <typename Record>
void readFields(const ConstJsonObject& object, Record& record);

template <typename Record, typename Value>
void writeField(json::Writer& writer, const Record& record, const Field<Record, Value>& field)
{
    const Value& value = record.*field.member;
    if constexpr (HasFieldTable<Value>)
        writer.addObject(field.key, [&](json::Writer& inner) { writeFields(inner, value); });
    else if constexpr (requires { requires HasFieldTable<typename Value::value_type>; })
        writer.addObjects(field.key, value, writeFields<typename Value::value_type>);
    else
        writer.add(field.key, value);
}

template <typename Record>
void writeField(json::Writer& writer, const Record&, const WithheldField<Record>& field)
{
    writer.add(field.key, "");
}

template <typename Record, typename Value>
void readField(const ConstJsonObject& object, Record& record, const Field<Record, Value>& field)
{
    Value& value = record.*field.member;
    if constexpr (HasFieldTable<Value>) {
        readFields(json::getObject(object, field.key), value);
    } else if constexpr (requires { requires HasFieldTable<typename Value::value_type>; }) {
        value.clear();
        for (const ConstJsonObject& entry : json::getObjectList(object, field.key))
            readFields(entry, value.emplace_back());
    } else if constexpr (std::is_same_v<Value, std::list<uint16_t>>) {
        // Ports are read as unsigned numbers, so that one entry of another kind empties the list; each keeps its low
        // 16 bits.
        value.clear();
        for (const unsigned port : json::get<std::list<unsigned>>(object, field.key))
            value.push_back(static_cast<uint16_t>(port));
    } else {
        value = json::get<Value>(object, field.key);
    }
}

template <typename Record>
void writeFields(json::Writer writer, const Record& record)
{
    std::apply([&](const auto&... field) { (writeField(writer, record, field), ...); }, FieldTable<Record>::fields);
}

template <typename Record>
void readFields(const ConstJsonObject& object, Record& record)
{
    std::apply([&](const auto&... field) { (readField(object, record, field), ...); }, FieldTable<Record>::fields);
}

} // namespace bv::intern
