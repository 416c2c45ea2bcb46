#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/JsonTree/JsonTreeWidgetNode.h"

#include <QAbstractItemModel>
#include <QVariant>
#include <Qt>
#include <memory>

namespace bv {

class JsonDocument;

/// The rows of a JSON document, in the columns key, value and type. It cannot be edited.
class BV_WIDGETS_EXPORT JsonTreeWidgetModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Column { KeyColumn, ValueColumn, TypeColumn, ColumnCount };

    explicit JsonTreeWidgetModel(QObject* parent = nullptr);

    /// Deletes all former nodes. A document that is neither object nor array is logged and gives no rows.
    void setFromJsonDocument(const JsonDocument& document);

    /// The rows at every depth, brackets included.
    uint64_t countItems() const;

    /// The hidden root for an invalid index.
    JsonTreeWidgetNode* getNode(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& /*parent*/ = {}) const override { return ColumnCount; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::unique_ptr<JsonTreeWidgetNode> m_root;
};

} // namespace bv
