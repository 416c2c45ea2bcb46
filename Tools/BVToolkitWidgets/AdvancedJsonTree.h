#pragma once

#include "BVToolkitWidgets/Export.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVWidgets/Base/WidgetBase.h"

#include <QTimer>
#include <QWidget>

namespace bv {

class JsonTreeWidget;
class JsonTreeWidgetNode;
class LineEdit;

/// A read-only JSON tree with a filter that applies itself once typing stops, copying of a value by a double click in
/// the value column, and an export of the shown document.
class BV_TOOLKIT_WIDGETS_EXPORT AdvancedJsonTree : public QWidget, public WidgetBase {
public:
    enum FilterMode { Immediate = 0, Delayed = 1 };

    explicit AdvancedJsonTree(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    /// Shows the document, and keeps it as it is for the export: the tree's rows are not read back.
    void setFromJsonDocument(const JsonDocument& document);

    void slotFilterTextChanged();
    void slotApplyFilter();
    void slotNodeDoubleClicked(int column, JsonTreeWidgetNode* node);

    /// Asks for a file and writes the shown document compactly. Does nothing while nothing is shown.
    void exportToFile();

    /// Writes without asking; false, with the reason logged, when the file was not written whole.
    bool exportToFile(const QString& path) const;

    JsonTreeWidget* getTree() const { return m_tree; }
    LineEdit* getFilterEdit() const { return m_filterEdit; }
    const QTimer& getFilterTimer() const { return m_filterTimer; }

private:
    JsonTreeWidget* m_tree;
    LineEdit* m_filterEdit;
    QTimer m_filterTimer;
    FilterMode m_filterMode = Delayed;
    JsonDocument m_document;
};

} // namespace bv
