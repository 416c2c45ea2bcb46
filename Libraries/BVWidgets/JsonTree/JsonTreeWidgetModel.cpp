/*
 * Presents a tree of JsonTreeWidgetNode objects to Qt's views. An index carries a raw pointer to
 * its node, while `m_root` owns the whole tree, so nodes must outlive the indexes in use. The root
 * itself gets no row: it stands behind the invalid index, and its children are the top rows. A new
 * document replaces the tree as a whole.
 */
#include "BVWidgets/JsonTree/JsonTreeWidgetModel.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QObject>

namespace bv {

namespace {

// Leaves out the node itself: for {"a":1} the root has two brackets and the first holds one
// member, so the count is (1 + 1) + 1 = 3.
uint64_t countDescendants(const JsonTreeWidgetNode& node)
{
    uint64_t count = 0;
    for (const auto& child : node.getChildren())
        count += 1 + countDescendants(*child);
    return count;
}

QVariant jsonColor(ColorStyleValueEntry role)
{
    return GlobalColorStyle::instance().getCurrentStyle().getValue(role).toColor();
}

QVariant keyColorOf(const JsonTreeWidgetNode& node)
{
    if (node.isBracket())
        return jsonColor(ColorStyleValueEntry::JSONWidgetBracket);
    // Members hang below the "{" row, which has type Object; array elements hang below "[" and get
    // the view's default colour. The root, which has no parent, does not get here because `data`
    // rejects the invalid index.
    const bool isMember = node.getParent()->getType() == JsonTreeWidgetNode::ValueType::Object;
    return isMember ? jsonColor(ColorStyleValueEntry::JSONWidgetKey) : QVariant();
}

QVariant valueColorOf(const JsonTreeWidgetNode& node)
{
    switch (node.getType()) {
    case JsonTreeWidgetNode::ValueType::String: return jsonColor(ColorStyleValueEntry::JSONWidgetString);
    case JsonTreeWidgetNode::ValueType::Number: return jsonColor(ColorStyleValueEntry::JSONWidgetNumber);
    case JsonTreeWidgetNode::ValueType::Bool: return jsonColor(ColorStyleValueEntry::JSONWidgetBoolean);
    case JsonTreeWidgetNode::ValueType::Null: return jsonColor(ColorStyleValueEntry::JSONWidgetNull);
    default: return {};
    }
}

} // namespace

JsonTreeWidgetModel::JsonTreeWidgetModel(QObject* parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<JsonTreeWidgetNode>(QString(), JsonValue()))
{}

void JsonTreeWidgetModel::setFromJsonDocument(const JsonDocument& document)
{
    if (!document.IsObject() && !document.IsArray())
        BV_LOG_ERROR("Document is neither object nor array");
    // Indexes point into the old nodes, so the old tree may only go between these two calls, which
    // make views and proxies drop them.
    beginResetModel();
    m_root = std::make_unique<JsonTreeWidgetNode>(QString(), document.getRoot());
    endResetModel();
}

uint64_t JsonTreeWidgetModel::countItems() const
{
    return countDescendants(*m_root);
}

JsonTreeWidgetNode* JsonTreeWidgetModel::getNode(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<JsonTreeWidgetNode*>(index.internalPointer()) : m_root.get();
}

QModelIndex JsonTreeWidgetModel::index(int row, int column, const QModelIndex& parent) const
{
    // `hasIndex` checks the ranges first, so `getChild` finds a node.
    return hasIndex(row, column, parent) ? createIndex(row, column, getNode(parent)->getChild(row)) : QModelIndex();
}

QModelIndex JsonTreeWidgetModel::parent(const QModelIndex& index) const
{
    JsonTreeWidgetNode* node = getNode(index)->getParent();
    // Qt expects parents in the first column. A top row's parent is the hidden root, which maps to
    // the invalid index.
    return node && node != m_root.get() ? createIndex(node->getRow(), KeyColumn, node) : QModelIndex();
}

int JsonTreeWidgetModel::rowCount(const QModelIndex& parent) const
{
    // The invalid index has column -1 and so yields the number of top rows.
    return parent.column() > KeyColumn ? 0 : getNode(parent)->getChildCount();
}

QVariant JsonTreeWidgetModel::data(const QModelIndex& index, int role) const
{
    const bool wantsText = role == Qt::DisplayRole;
    if (!index.isValid() || (!wantsText && role != Qt::ForegroundRole))
        return {};

    const JsonTreeWidgetNode& node = *getNode(index);
    switch (index.column()) {
    case KeyColumn: return wantsText ? node.getKey() : keyColorOf(node);
    case ValueColumn: return wantsText ? node.getValue() : valueColorOf(node);
    case TypeColumn: return wantsText && !node.isBracket() ? node.getTypeString() : QVariant();
    default: BV_LOG_ERROR("Invalid column index requested"); return {};
    }
}

QVariant JsonTreeWidgetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    constexpr const char* titles[ColumnCount] = {"Key", "Value", "Type"};
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    if (section >= 0 && section < ColumnCount)
        return QString(titles[section]);
    BV_LOG_ERROR("Invalid section index requested");
    return {};
}

} // namespace bv
