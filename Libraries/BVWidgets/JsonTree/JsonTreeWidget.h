#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/JsonTree/JsonTreeWidgetNode.h"

#include <QTreeView>

namespace bv {

class JsonTreeWidgetFilterModel;
class JsonTreeWidgetModel;

/// Shows a JSON document as a tree that reads like its text, in the colours of the style.
class BV_WIDGETS_EXPORT JsonTreeWidget : public QTreeView {
    Q_OBJECT

public:
    explicit JsonTreeWidget(QWidget* parent = nullptr);

    /// Opens the first level, and keeps no reference to the document.
    void setFromJsonDocument(const JsonDocument& document);

    /// Always an empty object: the rows are not read back.
    JsonDocument toJsonDocument() const;

    /// For the owner, which may offer editing on `nodeDoubleClicked`. The tree itself never opens an editor.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    /// Of the shallowest selected row, with 1 for the top level. -1 without a selection.
    int getSelectionDepth() const;

    /// The rows at every depth, brackets included.
    uint64_t countItems() const;

Q_SIGNALS:
    /// The node lives until the next document is set.
    void nodeDoubleClicked(int column, bv::JsonTreeWidgetNode* node);

public Q_SLOTS:
    /// Opens all that matches. The empty text folds the tree back to the depth of the selection.
    void filterItems(const QString& filterText);

private Q_SLOTS:
    void slotItemExpanded(const QModelIndex& index);
    void slotDoubleClicked(const QModelIndex& index);

private:
    /// Widens the key column to its content, but never narrows it.
    void expandHeader();

    JsonTreeWidgetModel* m_model;
    JsonTreeWidgetFilterModel* m_filter;
    bool m_readOnly = false;
};

} // namespace bv
