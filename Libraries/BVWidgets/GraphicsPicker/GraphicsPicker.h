#pragma once

#include "BVGui/GraphicsEditor/GraphicsPickerCollectionPackage.h"
#include "BVWidgets/Base/WidgetBase.h"

#include <QPointer>
#include <QSplitter>
#include <QStringList>

#include <map>
#include <vector>

class QTreeWidgetItem;

namespace bv {

class TreeWidget;

/// The palette of a graphics editor: a tree of collections, and previews of the entries of the selected ones.
class BV_WIDGETS_EXPORT GraphicsPicker : public QObject, public WidgetBase {
    Q_OBJECT

public:
    /// Collections by their paths of titles.
    struct PickerState {
        QStringList expandedItems;
        QStringList selectedItems;
    };

    explicit GraphicsPicker(QWidget* parent = nullptr) : GraphicsPicker(Qt::Vertical, parent) {}
    GraphicsPicker(Qt::Orientation orientation, QWidget* parent);
    ~GraphicsPicker() override;

    QWidget* getQWidget() override { return m_splitter; }
    const QWidget* getQWidget() const override { return m_splitter; }

    Qt::Orientation orientation() const { return m_splitter->orientation(); }
    void setOrientation(Qt::Orientation orientation) { m_splitter->setOrientation(orientation); }

    /// Both apply to the previews that are shown from then on. A view takes drops only of its own key.
    const std::string& getKey() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }
    const QSize& previewBoxSize() const { return m_previewSize; }
    void setPreviewBoxSize(const QSize& size) { m_previewSize = size; }

    /// Collections of the same title, in any case, are merged. An entry whose title is taken is logged and skipped.
    void add(const GraphicsPickerCollectionCfg& collection);
    void add(const std::list<GraphicsPickerCollectionCfg>& collections);
    void add(const GraphicsPickerCollectionPackage& package) { add(package.getCollections()); }
    void clear();

    PickerState getCurrentState() const;
    void applyState(const PickerState& state);

private Q_SLOTS:
    void slotSelectionChanged();

private:
    void addCollection(const GraphicsPickerCollectionCfg& collection, QTreeWidgetItem& parent);
    void addItem(const GraphicsPickerItemInfo& item, QTreeWidgetItem& collection);
    void hideEntries();
    QWidget* createPreview(const GraphicsPickerItemInfo& item, int labelWidth) const;

    std::string m_key;
    QSize m_previewSize{48, 48};
    QPointer<QSplitter> m_splitter;
    TreeWidget* m_tree;
    QWidget* m_previewArea;
    QList<QWidget*> m_previews;
    std::map<const QTreeWidgetItem*, std::vector<GraphicsPickerItemInfo>> m_entries;

    /// Entries are in the tree only so that its filter finds their collections.
    QList<QTreeWidgetItem*> m_entryItems;
};

} // namespace bv
