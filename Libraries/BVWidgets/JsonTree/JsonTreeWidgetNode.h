#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVSystem/Types/Flags.h"
#include "BVWidgets/Export.h"

#include <QString>
#include <memory>
#include <vector>

namespace bv {

/// A row of a JsonTreeWidget. An object or array has two rows below it: its opening bracket, which holds the content,
/// and its closing bracket.
class BV_WIDGETS_EXPORT JsonTreeWidgetNode {
public:
    enum NodeFlag : uint64_t { NoFlags = 0, IsContainer = 0x1, IsContainerEnd = 0x2 };
    using NodeFlags = Flags<NodeFlag>;

    enum class ValueType { Null, Bool, String, Number, Object, Array };

    /// Builds all rows below it as well, and keeps no reference to the value. The node is its parent's next child.
    JsonTreeWidgetNode(const QString& key, const JsonValue& value, NodeFlags flags = {},
                       JsonTreeWidgetNode* parent = nullptr);

    JsonTreeWidgetNode(const JsonTreeWidgetNode&) = delete;
    JsonTreeWidgetNode& operator=(const JsonTreeWidgetNode&) = delete;

    const QString& getKey() const { return m_key; }
    const QString& getValue() const { return m_value; }
    const QString& getTypeString() const { return m_typeString; }
    ValueType getType() const { return m_type; }

    bool isContainer() const { return m_flags.has(IsContainer); }
    bool isContainerEnd() const { return m_flags.has(IsContainerEnd); }
    bool isBracket() const { return isContainer() || isContainerEnd(); }
    bool isEditProtected() const { return isBracket() || m_type == ValueType::Object || m_type == ValueType::Array; }

    JsonTreeWidgetNode* getParent() const { return m_parent; }
    int getRow() const { return m_row; }
    const std::vector<std::unique_ptr<JsonTreeWidgetNode>>& getChildren() const { return m_children; }
    int getChildCount() const { return static_cast<int>(m_children.size()); }

    /// Null outside the children.
    JsonTreeWidgetNode* getChild(int row) const
    {
        return row >= 0 && row < getChildCount() ? m_children[row].get() : nullptr;
    }

private:
    void describe(ValueType type, const char* typeString, const QString& value = {});
    void describeNumber(const JsonValue& number);
    void buildObject(const JsonValue& object);
    void buildArray(const JsonValue& array);
    void addChild(const QString& key, const JsonValue& value, NodeFlags flags = {});

    NodeFlags m_flags;
    QString m_key;
    QString m_value;
    ValueType m_type = ValueType::Null;
    QString m_typeString;
    JsonTreeWidgetNode* m_parent;
    int m_row;
    std::vector<std::unique_ptr<JsonTreeWidgetNode>> m_children;
};

} // namespace bv
