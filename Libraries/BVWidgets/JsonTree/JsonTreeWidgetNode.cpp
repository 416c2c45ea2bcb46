/*
 * Copies a JSON value into a tree of rows, built depth first by the constructor. `buildObject` and
 * `buildArray` call `addChild`, which constructs the next node and so starts over with the child's
 * value. An object or array without flags gets two children for the same value, one flagged as
 * opening bracket and one as closing; only the opening one takes the content, which ends the
 * repetition.
 */
#include "BVWidgets/JsonTree/JsonTreeWidgetNode.h"

#include "BVSystem/Text/NumberText.h"

namespace bv {

namespace {

QString jsonTextOf(const JsonValue& string)
{
    // With the length given, a null character inside the string does not cut it short.
    return QString::fromUtf8(string.GetString(), string.GetStringLength());
}

} // namespace

// The row is the parent's child count before this node is added and is not updated later, so
// children may only be appended.
JsonTreeWidgetNode::JsonTreeWidgetNode(const QString& key, const JsonValue& value, NodeFlags flags,
                                       JsonTreeWidgetNode* parent)
    : m_flags(flags), m_key(key), m_parent(parent), m_row(parent ? parent->getChildCount() : 0)
{
    if (value.IsObject())
        buildObject(value);
    else if (value.IsArray())
        buildArray(value);
    else if (value.IsNumber())
        describeNumber(value);
    else if (value.IsString())
        describe(ValueType::String, "String", jsonTextOf(value));
    else if (value.IsBool())
        describe(ValueType::Bool, "Bool", value.GetBool() ? "true" : "false");
    else
        describe(ValueType::Null, "Null", "null");
}

void JsonTreeWidgetNode::describe(ValueType type, const char* typeString, const QString& value)
{
    m_type = type;
    m_typeString = isBracket() ? "" : typeString;
    m_value = value;
}

// The unsigned tests come first, so 5 is "UInt" and 5000000000 is "UInt64", while -5 is "Int" and
// 1.5 is "Double".
void JsonTreeWidgetNode::describeNumber(const JsonValue& number)
{
    if (number.IsUint64())
        describe(ValueType::Number, number.IsUint() ? "UInt" : "UInt64", QString::number(number.GetUint64()));
    else if (number.IsInt64())
        describe(ValueType::Number, number.IsInt() ? "Int" : "Int64", QString::number(number.GetInt64()));
    else
        describe(ValueType::Number, "Double", QString::fromStdString(NumberText::toText(number.GetDouble())));
}

void JsonTreeWidgetNode::buildObject(const JsonValue& object)
{
    describe(ValueType::Object, "Object");
    if (isContainer()) {
        for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member)
            addChild('"' + jsonTextOf(member->name) + "\":", member->value);
    } else if (!isContainerEnd()) {
        // For {"a":1} this makes "{" in row 0, which holds the member, and "}" in row 1.
        addChild("{", object, IsContainer);
        addChild("}", object, IsContainerEnd);
    }
}

void JsonTreeWidgetNode::buildArray(const JsonValue& array)
{
    if (isContainer()) {
        // The count before adding is the element's index: the first key is "[0]", the next "[1]".
        for (const JsonValue& element : array.GetArray())
            addChild('[' + QString::number(getChildCount()) + ']', element);
        return;
    }
    describe(ValueType::Array, "Array");
    if (!isContainerEnd()) {
        addChild("[", array, IsContainer);
        addChild("]", array, IsContainerEnd);
    }
}

void JsonTreeWidgetNode::addChild(const QString& key, const JsonValue& value, NodeFlags flags)
{
    m_children.push_back(std::make_unique<JsonTreeWidgetNode>(key, value, flags, this));
}

} // namespace bv
